/*
 * Draws a vertex-colored mesh by projecting its vertices one by one and adding the triangles to
 * the pass's draw list.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/engine/Transform.h"
#include "platform/render/RenderPass.h"

namespace sparvo {

void MeshRenderer::Draw(RenderPass& pass) {
    if (!mesh || mesh->empty()) return;
    const Matrix4x4& m = transform().localToWorldMatrix();
    std::vector<DrawVertex> vertices(mesh->vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        // A single vertex that cannot be projected drops the whole mesh, before anything is added
        // to the list.
        if (!pass.Project(m.MultiplyPoint3x4(mesh->vertices[i]), vertices[i].position)) return;
        const Color c = i < mesh->colors.size() ? mesh->colors[i] : Color::White();
        vertices[i].color = c * color;
    }
    pass.list().AddTriangles(nullptr, BlendMode::Alpha, vertices, mesh->triangles);
}

}  // namespace sparvo
