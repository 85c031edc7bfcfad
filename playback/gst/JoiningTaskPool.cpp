#include "playback/gst/JoiningTaskPool.h"

namespace {

struct JoiningPool {
  GstTaskPool parent;
};
struct JoiningPoolClass {
  GstTaskPoolClass parent_class;
};

#define JOINING_TYPE_POOL (joining_pool_get_type())
GType joining_pool_get_type();
G_DEFINE_TYPE(JoiningPool, joining_pool, GST_TYPE_TASK_POOL)

struct TaskStart {
  GstTaskPoolFunction function;
  gpointer data;
};

gpointer RunTask(gpointer start) {
  const TaskStart task = *static_cast<TaskStart*>(start);
  delete static_cast<TaskStart*>(start);
  task.function(task.data);
  return nullptr;
}

gpointer Push(GstTaskPool*, GstTaskPoolFunction function, gpointer data, GError** error) {
  auto* start = new TaskStart{function, data};
  GThread* thread = g_thread_try_new("gst-task", RunTask, start, error);
  if (!thread) delete start;
  return thread;
}

void Join(GstTaskPool*, gpointer id) {
  if (id) g_thread_join(static_cast<GThread*>(id));
}

void DisposeHandle(GstTaskPool*, gpointer id) {
  if (id) g_thread_unref(static_cast<GThread*>(id));
}

void Prepare(GstTaskPool*, GError**) {}
void Cleanup(GstTaskPool*) {}

void joining_pool_class_init(JoiningPoolClass* klass) {
  GstTaskPoolClass* pool = GST_TASK_POOL_CLASS(klass);
  pool->prepare = Prepare;
  pool->cleanup = Cleanup;
  pool->push = Push;
  pool->join = Join;
  pool->dispose_handle = DisposeHandle;
}

void joining_pool_init(JoiningPool*) {}

GstBusSyncReply OnSyncMessage(GstBus*, GstMessage* message, gpointer pool) {
  if (GST_MESSAGE_TYPE(message) != GST_MESSAGE_STREAM_STATUS) return GST_BUS_PASS;
  GstStreamStatusType type;
  GstElement* owner = nullptr;
  gst_message_parse_stream_status(message, &type, &owner);
  const GValue* object = gst_message_get_stream_status_object(message);
  if (type == GST_STREAM_STATUS_TYPE_CREATE && object && G_VALUE_HOLDS(object, GST_TYPE_TASK))
    gst_task_set_pool(GST_TASK(g_value_get_object(object)), GST_TASK_POOL(pool));
  // Passed on: a dropped stream-status message leaks what it holds. Popping skips them.
  return GST_BUS_PASS;
}

}  // namespace

void UseJoiningTaskPool(GstBus* bus) {
  gpointer pool = g_object_new(JOINING_TYPE_POOL, nullptr);
  gst_bus_set_sync_handler(bus, OnSyncMessage, gst_object_ref_sink(pool), gst_object_unref);
}
