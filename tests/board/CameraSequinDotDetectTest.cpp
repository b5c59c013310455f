/*
 * Checks how CameraSequinDotDetect turns records into sequins under the board, resizes them by
 * color and clears them away. The fixture builds the template, then the board, then the component,
 * and wires both into it. MakeSvgDots hands the sequins back in the order of the records, and the
 * later ChangeSequinSize calls act on those same sequins. Destruction is complete once the world
 * has stepped, so a reference to a destroyed sequin is tested after a Step.
 */
#include <gtest/gtest.h>

#include "board/CameraSequinDotDetect.h"
#include "board/SequinTemplate.h"
#include "platform/engine/GameObject.h"
#include "support/HeadlessWorld.h"

namespace sparvo {
namespace {

using testing::HeadlessWorld;

class Builder : public ::testing::Test {
protected:
    void SetUp() override {
        templateObject = &SequinTemplate::Build(w.world());
        board = &w->CreateObject("SequinMove");
        builder = &w->CreateObject("builder").AddComponent<CameraSequinDotDetect>();
        builder->sequinTemplate = templateObject;
        builder->sequinMove = &board->transform();
    }
    // Red stands at 0 and 2 and green at 1. The tests resize by color and read the scales back by
    // index, so a change of order or color here changes what they must expect.
    std::vector<SequinInfo> Records() {
        return {{{0, 0}, {1, 0, 0}, 0}, {{1, 0}, {0, 1, 0}, 0}, {{0, 1}, {1, 0, 0}, 0}};
    }

    HeadlessWorld w;
    GameObject* templateObject = nullptr;
    GameObject* board = nullptr;
    CameraSequinDotDetect* builder = nullptr;
};

TEST_F(Builder, OrdersRunDownForAPictureAndUpForACreation) {
    // No Step has run yet: adding the component is enough for Instance() to find it.
    EXPECT_EQ(CameraSequinDotDetect::Instance(), builder);
    auto sequins = builder->MakeSvgDots(Records(), 0.2f, false);
    ASSERT_EQ(sequins.size(), 3u);
    EXPECT_EQ(sequins[0]->sequinSR->sortingOrder, 0);
    EXPECT_EQ(sequins[2]->sequinSR->sortingOrder, -2);
    EXPECT_EQ(sequins[1]->transform().position(), Vector3(1, 0, 0));
    EXPECT_EQ(&sequins[1]->transform().parent()->gameObject(), board);
    // A new sequin is scaled to 1.25 times the size asked for, 0.2 to 0.25, while ChangeSequinSize
    // sets its size as given.
    EXPECT_NEAR(sequins[0]->transform().localScale().x, 0.25f, 1e-6);

    sequins = builder->MakeSvgDots(Records(), 0.2f, true);
    w.Step();
    EXPECT_EQ(board->transform().childCount(), 3);  // the previous board is gone
    // Three records get 0, -1, -2 for a picture and -5000, -4999, -4998 for a creation.
    EXPECT_EQ(sequins[0]->sequinSR->sortingOrder, -5000);
    EXPECT_EQ(sequins[2]->sequinSR->sortingOrder, -4998);
    EXPECT_EQ(builder->sequinInfoArr.size(), 3u);
}

TEST_F(Builder, SizesByDocumentAndBySlider) {
    auto sequins = builder->MakeSvgDots(Records(), 0.2f, false);
    builder->ChangeSequinSize(0.2f, std::unordered_map<Color32, float>{});
    EXPECT_NEAR(sequins[0]->transform().localScale().x, 0.2f, 1e-6);
    builder->ChangeSequinSize(0.2f,
                              std::unordered_map<Color32, float>{{Color32{255, 0, 0, 255}, 0.3f}});
    EXPECT_NEAR(sequins[0]->transform().localScale().x, 0.3f, 1e-6);
    EXPECT_NEAR(sequins[1]->transform().localScale().x, 0.2f, 1e-6);
    EXPECT_NEAR(sequins[2]->transform().localScale().x, 0.3f, 1e-6);

    // White resizes the red and the green sequins alike; the green given next reaches only the
    // sequin of that color.
    builder->ChangeSequinSize(0.5f, Color::White());
    for (Sequin* s : sequins) EXPECT_NEAR(s->transform().localScale().x, 0.5f, 1e-6);
    builder->ChangeSequinSize(0.7f, Color(0, 1, 0));
    EXPECT_NEAR(sequins[1]->transform().localScale().x, 0.7f, 1e-6);
    EXPECT_NEAR(sequins[0]->transform().localScale().x, 0.5f, 1e-6);
    // While the editor sizes red by itself, the slider leaves red alone.
    std::unordered_map<Color32, float> editorSizes{{Color32{255, 0, 0, 255}, 0.3f}};
    // The callback hands out a pointer to the local map, so the map has to live as long as the
    // sizes are asked for.
    builder->editorColorSizes = [&] { return &editorSizes; };
    builder->ChangeSequinSize(0.9f, std::nullopt);
    EXPECT_NEAR(sequins[0]->transform().localScale().x, 0.5f, 1e-6);
    EXPECT_NEAR(sequins[1]->transform().localScale().x, 0.9f, 1e-6);
}

TEST_F(Builder, RemovingTheBoardClearsItAndResetsTheRoot) {
    board->transform().SetPosition({4, 4, 0});
    builder->RemoveChildren();
    EXPECT_EQ(board->transform().position(), Vector3());
    auto sequins = builder->MakeSvgDots(Records(), 0.2f, false);
    Ref<Sequin> first(sequins[0]);
    builder->RemoveChildren();
    EXPECT_EQ(board->transform().childCount(), 0);
    w.Step();
    EXPECT_FALSE(first);
    builder->ChangeSequinSize(1.0f, std::nullopt);  // destroyed sequins are skipped
    EXPECT_EQ(w.log().Errors(), 0);
}

}  // namespace
}  // namespace sparvo
