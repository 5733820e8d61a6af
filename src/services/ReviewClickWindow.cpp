#include "services/ReviewClickWindow.h"

#include "platform/core/Log.h"
#include "platform/core/ResetRegistry.h"

ReviewClickWindow* ReviewClickWindow::instance = nullptr;

namespace {
qv::ResetOnNewRun resetInstance{[] { ReviewClickWindow::instance = nullptr; }};
}

void ReviewClickWindow::Open() { qv::logLine("rating prompt requested"); }
