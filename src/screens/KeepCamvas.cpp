/*
 * Registers its object with the engine as soon as it is created.
 */
#include "screens/KeepCamvas.h"

#include "platform/core/Engine.h"

void KeepCamvas::onCreated() { engine().keepAcrossScenes(object()); }
