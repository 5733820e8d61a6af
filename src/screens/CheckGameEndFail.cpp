#include "screens/CheckGameEndFail.h"

#include "platform/core/ResetRegistry.h"

bool CheckGameEndFail::checkWatchedVideos = false;

namespace {
qv::ResetOnNewRun resetWatched{[] { CheckGameEndFail::checkWatchedVideos = false; }};
}
