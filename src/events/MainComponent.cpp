/*
 * Drives the shared notification manager from component callbacks; its queued messages advance
 * only when its Update runs.
 */
#include "events/MainComponent.h"

#include "events/NotificationManager.h"

namespace coil {

void MainComponent::Awake() { Tarnvik::NotificationManager::Instance()->Init(); }

void MainComponent::Update() { Tarnvik::NotificationManager::Instance()->Update(); }

}  // namespace coil
