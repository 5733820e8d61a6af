#include "screens/Loading.h"

#include "platform/core/Engine.h"

void Loading::onEnabled() { startRoutine(LoadGameScene()); }

qv::Routine Loading::LoadGameScene() {
  const auto load = engine().loadSceneAsync(1);
  co_await qv::WaitUntil{[load] { return load->isDone(); }};
}
