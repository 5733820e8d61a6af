#pragma once
// ALSA writes its own complaints to stderr (a machine without a sound card gets a dozen lines while SDL
// looks for one). These turn them into detail log lines, shown only in a verbose run.

namespace qv {

/// Routes libasound's error messages to the detail log; does nothing where there is no libasound.
void routeAlsaMessagesToDetailLog();

}  // namespace qv
