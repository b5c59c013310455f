#include "platform/engine/Object.h"

#include "platform/engine/SlotPool.h"

namespace sparvo {

namespace {
// Sized by the first token made (a token with its shared count); never destroyed, so that
// tokens still held when a static world goes at exit can go back to it.
SlotPool& TokenPool(size_t bytes) {
    static auto* pool = new SlotPool(bytes);
    return *pool;
}
}  // namespace

void* AllocateLifeToken(size_t bytes) {
    return TokenPool(bytes).Allocate(bytes);
}

void FreeLifeToken(void* memory, size_t bytes) {
    TokenPool(bytes).Free(memory, bytes);
}

}  // namespace sparvo
