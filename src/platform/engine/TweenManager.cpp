#include "platform/engine/TweenManager.h"

#include <array>
#include <mutex>
#include <new>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define SPARVO_POISON(at, bytes) ASAN_POISON_MEMORY_REGION(at, bytes)
#define SPARVO_UNPOISON(at, bytes) ASAN_UNPOISON_MEMORY_REGION(at, bytes)
#else
#define SPARVO_POISON(at, bytes) static_cast<void>(0)
#define SPARVO_UNPOISON(at, bytes) static_cast<void>(0)
#endif

namespace sparvo {

namespace tween_detail {

namespace {

constexpr std::size_t kLine = 64;
constexpr std::size_t kSlabBytes = 64 * 1024;
// Blocks of up to this many lines come from slabs; larger ones from the heap.
constexpr std::size_t kMaxLines = 16;

// Every tween block of the process. Slabs are never returned: their blocks are reused. Under the
// address sanitizer a block is poisoned while it is not a tween's, so a freed tween stays caught.
class BlockPool {
public:
    void* Allocate(std::size_t bytes) {
        const std::size_t lines = LinesFor(bytes);
        if (lines > kMaxLines) return ::operator new (bytes, std::align_val_t{kLine});
        const std::size_t size = lines * kLine;
        std::lock_guard lock(mutex_);
        if (FreeBlock*& head = free_[lines - 1]) {
            FreeBlock* block = head;
            SPARVO_UNPOISON(block, size);
            head = block->next;
            return block;
        }
        if (left_ < size) NewSlab();
        void* block = next_;
        next_ += size;
        left_ -= size;
        SPARVO_UNPOISON(block, size);
        return block;
    }

    void Free(void* block, std::size_t bytes) {
        const std::size_t lines = LinesFor(bytes);
        if (lines > kMaxLines) {
            ::operator delete (block, std::align_val_t{kLine});
            return;
        }
        std::lock_guard lock(mutex_);
        FreeBlock*& head = free_[lines - 1];
        head = ::new (block) FreeBlock{head};
        SPARVO_POISON(block, lines * kLine);
    }

private:
    struct FreeBlock {
        FreeBlock* next;
    };

    static std::size_t LinesFor(std::size_t bytes) { return (bytes + kLine - 1) / kLine; }

    void NewSlab() {
        next_ = static_cast<char*>(::operator new (kSlabBytes, std::align_val_t{kLine}));
        left_ = kSlabBytes;
        slabs_.push_back(next_);
        SPARVO_POISON(next_, kSlabBytes);
    }

    std::mutex mutex_;
    std::array<FreeBlock*, kMaxLines> free_{};
    char* next_ = nullptr;
    std::size_t left_ = 0;
    std::vector<char*> slabs_;
};

BlockPool& Pool() {
    // Never destroyed: a tween may be released after every world and static is gone.
    static BlockPool* const pool = new BlockPool;
    return *pool;
}

}  // namespace

void* AllocateBlock(std::size_t bytes) {
    return Pool().Allocate(bytes);
}

void FreeBlock(void* block, std::size_t bytes) {
    Pool().Free(block, bytes);
}

}  // namespace tween_detail

TweenManager::~TweenManager() {
    // Tweens held elsewhere outlive the manager: they are no longer listed.
    for (const TweenPtr& tween : tweens_) tween->listedIn_ = nullptr;
}

void TweenManager::Add(const TweenPtr& tween, const Object* target) {
    if (target) tween->SetTarget(*target);
    const uint64_t frame = time_.frameCount();
    if (frame != addedFrame_) {
        addedFrame_ = frame;
        addedBefore_ = tweens_.size();
    }
    tweens_.push_back(tween);
    tween->listedIn_ = this;
    Count(*tween);
}

void TweenManager::Count(Tween& tween) {
    tween.targetWatched_ = Watches(tween);
    CountAt(tween.target_, 1);
    CountAt(tween.targetOwner_, 1);
}

bool TweenManager::Watches(const Tween& tween) const {
    if (!tween.target_) return true;  // nothing to outlive
    if (!tween.TargetAlive()) return false;
    const GameObject* object = tween.targetOwner_
                                   ? static_cast<const GameObject*>(tween.targetOwner_)
                                   : dynamic_cast<const GameObject*>(tween.target_);
    return object && &object->world() == &world_;
}

void TweenManager::Uncount(const Tween& tween) {
    CountAt(tween.target_, -1);
    CountAt(tween.targetOwner_, -1);
}

void TweenManager::CountAt(const Object* key, int change) {
    if (!key) return;
    ++countChanges_;
    if (change > 0) {
        ++aimedAt_[key];
        return;
    }
    auto at = aimedAt_.find(key);
    if (at != aimedAt_.end() && --at.value() == 0) aimedAt_.erase(at);
}

void TweenManager::Drop(Tween& tween) {
    Uncount(tween);
    tween.listedIn_ = nullptr;
}

std::shared_ptr<ShakeTween> TweenManager::Shake(std::function<Vector3()> getter,
                                                std::function<void(Vector3)> setter, float duration,
                                                const ShakeSettings& settings,
                                                const Object* target) {
    auto tween = tween_detail::MakeTween<ShakeTween>(std::move(getter), std::move(setter), duration,
                                                     settings);
    Add(tween, target);
    return tween;
}

SequencePtr TweenManager::NewSequence() {
    auto sequence = tween_detail::MakeTween<Sequence>();
    Add(sequence, nullptr);
    return sequence;
}

bool TweenManager::BelongsTo(const Tween& tween, const Object& target) {
    if (tween.target_ == &target) return true;
    // The target may be a component of the game object named.
    return tween.targetOwner_ == &target && tween.targetToken_->alive;
}

int TweenManager::KillAimingAt(const Object& target, uint32_t aiming, bool complete) {
    // Once all the tweens aiming at the target are seen, the rest of the list holds none, unless
    // a callback of a kill has changed what aims where.
    uint32_t unseen = aiming;
    const uint64_t countsBefore = countChanges_;
    int killed = 0;
    const size_t count = tweens_.size();
    for (size_t i = 0; i < count; ++i) {
        Tween& tween = *tweens_[i];
        if (tween.target_ != &target && tween.targetOwner_ != &target) continue;
        if (!tween.killed_ && !tween.inSequence_ && BelongsTo(tween, target)) {
            // The list holds the tween while its callbacks run, even if they add to the list.
            tween.Kill(complete);
            ++killed;
        }
        if (--unseen == 0 && countChanges_ == countsBefore) break;
    }
    return killed;
}

void TweenManager::KillAll(bool complete) {
    std::vector<TweenPtr> all = tweens_;
    for (auto& tween : all) {
        if (!tween->inSequence_) tween->Kill(complete);
    }
}

// Inlined into the pass: it runs for every playing tween every frame.
[[gnu::always_inline]] inline void TweenManager::Advance(Tween& tween, float deltaTime,
                                                         float unscaledDeltaTime,
                                                         bool checkTarget) {
    const double position =
        tween.fullPosition_ + (tween.ignoreTimeScale_ ? unscaledDeltaTime : deltaTime);
    if (!tween.SeekWithinLoop(position, checkTarget)) {
        tween.Seek(position);
        if (tween.complete_) tween.Finish();
    }
}

void TweenManager::Update(float deltaTime, float unscaledDeltaTime) {
    // Tweens created in this frame, before or during the pass, begin with the next: the pass
    // stops short of them. The list may grow while a callback runs, so each tween is reached by
    // its index; none leaves the list before the pass ends, so the tween stays alive while it
    // plays.
    const size_t all = tweens_.size();
    const size_t count = addedFrame_ == time_.frameCount() ? addedBefore_ : all;
    // While a destroyed target is unlooked for, each tween advanced looks at its target's life,
    // and a paused one looks for itself from now on (one not started yet looks when it starts). A
    // target destroyed during the pass may be one a tween already advanced: all look next frame.
    const uint64_t goneBefore = targetsGone_;
    size_t finished = 0;
    for (size_t i = 0; i < count; ++i) {
        if (i + kLookAhead < count) PrefetchTween(*tweens_[i + kLookAhead]);
        if (i + kLookAhead / 2 < count) PrefetchTarget(*tweens_[i + kLookAhead / 2]);
        Tween& tween = *tweens_[i];
        if (!tween.killed_ && !tween.inSequence_) {
            const bool look = targetsGone_ != targetsChecked_;
            if (!tween.paused_) {
                Advance(tween, deltaTime, unscaledDeltaTime, look);
            } else if (look) {
                tween.targetWatched_ = false;
            }
        }
        finished += tween.killed_ || tween.inSequence_;
    }
    targetsChecked_ = goneBefore;
    // Those added in this frame do not play yet, but may be gone already.
    for (size_t i = count; i < all; ++i) finished += tweens_[i]->killed_ || tweens_[i]->inSequence_;
    if (finished > 0) {
        std::erase_if(tweens_, [this](const TweenPtr& t) {
            const bool done = t->killed_ || t->inSequence_;
            if (done) Drop(*t);
            return done;
        });
    }
}

void TweenManager::PrefetchTween(const Tween& tween) {
    // What a frame reads of a tween spans its first three cache lines.
    const char* at = reinterpret_cast<const char*>(&tween);
    __builtin_prefetch(at);
    __builtin_prefetch(at + 64);
    __builtin_prefetch(at + 128);
}

void TweenManager::PrefetchTarget(const Tween& tween) {
    if (!tween.targetWatched_ && tween.targetToken_) __builtin_prefetch(tween.targetToken_.get());
    // What a tween writes of its target lies past the target's header: a transform's local
    // placement, its hierarchy links and its dirty mark share the object's second or third line.
    if (const char* target = reinterpret_cast<const char*>(tween.target_)) {
        __builtin_prefetch(target + 64, 1);
        __builtin_prefetch(target + 128, 1);
    }
}

size_t TweenManager::ActiveCount() const {
    size_t n = 0;
    for (const auto& t : tweens_) n += !t->killed_ && !t->inSequence_ && t->TargetAlive();
    return n;
}

}  // namespace sparvo
