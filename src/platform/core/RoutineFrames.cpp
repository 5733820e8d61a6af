#include "platform/core/Routine.h"

#include <new>

namespace qv::detail {
namespace {

constexpr std::size_t kGranule = 64;
constexpr std::size_t kClasses = 32;  // frames up to 2 KiB are kept; larger ones are rare and not pooled

struct FreeFrame {
  FreeFrame* next;
};

FreeFrame* freeFrames[kClasses] = {};

// The sanitizer build keeps plain allocation, so a frame used after its routine ended is still caught.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif

std::size_t sizeClass(std::size_t size) { return (size + kGranule - 1) / kGranule; }

}  // namespace

void* allocateRoutineFrame(std::size_t size) {
  const std::size_t cls = sizeClass(size);
  if (!kPooled || cls == 0 || cls > kClasses) return ::operator new(size);
  if (FreeFrame* frame = freeFrames[cls - 1]) {
    freeFrames[cls - 1] = frame->next;
    return frame;
  }
  return ::operator new(cls* kGranule);
}

void releaseRoutineFrame(void* frame, std::size_t size) noexcept {
  const std::size_t cls = sizeClass(size);
  if (!kPooled || cls == 0 || cls > kClasses) {
    ::operator delete(frame);
    return;
  }
  auto* freed = static_cast<FreeFrame*>(frame);
  freed->next = freeFrames[cls - 1];
  freeFrames[cls - 1] = freed;
}

}  // namespace qv::detail
