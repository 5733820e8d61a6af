#include "services/RemoteSettingsHandler.h"

#include "platform/core/ResetRegistry.h"

RemoteSettingsHandler* RemoteSettingsHandler::remoteSettingsHandler = nullptr;

namespace {
qv::ResetOnNewRun resetHandler{[] { RemoteSettingsHandler::remoteSettingsHandler = nullptr; }};
}

const RemoteSettingsHandler& RemoteSettingsHandler::current() {
  static const RemoteSettingsHandler defaults;
  return remoteSettingsHandler ? *remoteSettingsHandler : defaults;
}
