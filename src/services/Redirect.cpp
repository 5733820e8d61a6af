/*
 * Shows the pop-up at scene start when asked, and on a click hands its link to the URL opener or
 * logs that there is none.
 */
#include "services/Redirect.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/net/UrlOpener.h"

void Redirect::onSceneStart() {
  if (show && redirectPopUp) redirectPopUp->setActive(true);
}

void Redirect::Click() {
  if (const auto* opener = engine().system<qv::UrlOpener>()) {
    opener->open(gameURL);
  } else {
    qv::logLine("redirect: no URL opener");
  }
}
