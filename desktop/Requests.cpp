#include "desktop/Requests.h"

#include <QMetaObject>
#include <utility>

#include "forms/Application.h"

bool Requests::Post(std::function<void()> request) {
  if (queue_.size() >= kMostWaiting) return false;
  queue_.push_back(std::move(request));
  Schedule();
  return true;
}

void Requests::Resume() {
  if (!queue_.empty()) Schedule();
}

void Requests::Schedule() {
  if (scheduled_) return;
  scheduled_ = true;
  QMetaObject::invokeMethod(
      this, [this] { RunNext(); }, Qt::QueuedConnection);
}

void Requests::RunNext() {
  scheduled_ = false;
  // Queued events reach us inside a modal dialog or a wait too; Resume comes once it is over.
  if (app_.Dispatching() || queue_.empty()) return;
  const std::function<void()> request = std::move(queue_.front());
  queue_.pop_front();
  request();
  Resume();
}
