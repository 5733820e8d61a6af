#include "screens/Loading.h"

#include "game/Scenes.h"
#include "platform/core/Engine.h"

void Loading::onEnabled() {
  if (started_) return;
  started_ = true;
  startRoutine(loadGameScene());
}

qv::Routine Loading::loadGameScene() {
  const auto load = engine().loadSceneAsync(sceneId::kGame);
  // The condition refers to the handle rather than copying it into the awaited temporary.
  const auto loaded = [&load] { return load->isDone(); };
  co_await qv::WaitUntil{loaded};
}
