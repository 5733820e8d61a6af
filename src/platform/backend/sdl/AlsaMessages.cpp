#include "platform/backend/sdl/AlsaMessages.h"

#include "platform/core/Log.h"

#if defined(__linux__) && !defined(__ANDROID__)
#include <dlfcn.h>

#include <cstdarg>
#include <cstdio>
#endif

namespace qv {

#if defined(__linux__) && !defined(__ANDROID__)
namespace {

// libasound's snd_lib_error_handler_t, declared here so the build needs no ALSA headers.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int err, const char* fmt, ...);
using SetAlsaErrorHandler = int (*)(AlsaErrorHandler handler);

void toDetailLog(const char* file, int line, const char* function, int, const char* fmt, ...) {
  if (!detailShown()) return;
  char text[512];
  va_list args;
  va_start(args, fmt);
  std::vsnprintf(text, sizeof text, fmt, args);
  va_end(args);
  logDetail("ALSA: ", file ? file : "?", ":", line, " (", function ? function : "?", ") ", text);
}

}  // namespace

void routeAlsaMessagesToDetailLog() {
  // SDL loads the same library by the same name, so the handler set here is the one its calls report to.
  void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_NOLOAD);
  if (!alsa) alsa = dlopen("libasound.so.2", RTLD_LAZY);
  if (!alsa) return;
  if (auto set = reinterpret_cast<SetAlsaErrorHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) set(toDetailLog);
  // The handle stays open: libasound keeps calling the handler for as long as the run lasts.
}

#else

void routeAlsaMessagesToDetailLog() {}

#endif

}  // namespace qv
