// One-shot timer tasks, run by the event loop between window events. A task
// calls its callback once its delay has passed; repetition means scheduling
// a new task from inside the callback.
#pragma once

#include <cstdint>

using JTaskCallback = void (*)(void* userData);

// One scheduled call. Its address is the task handle: valid from scheduling
// until the callback begins or the task is cancelled (a later task may then
// be given the same address).
struct JTimerTask {
    JTaskCallback callback;
    void* userData; // handed to callback unchanged
    std::int32_t dueTick; // tick at scheduling plus the delay, wrapping
    JTimerTask* next; // following task in due order
};

// Makes the task list empty (framework start).
void JInitTasks();

// Schedules `callback(userData)` to run once `delayMs` milliseconds have
// passed: it runs at the first pass whose tick is later than the tick at
// scheduling plus the delay (a negative delay makes it due at once).
// Returns the handle.
JTimerTask* JScheduleTask(JTaskCallback callback, void* userData, std::int32_t delayMs);

// Schedules `callback(userData)` to run at the first pass whose tick is
// `tick` or later (at once when that tick has come), for a caller that keeps
// a schedule of its own: deadlines that do not move with the time a
// callback takes. Returns the handle.
JTimerTask* JScheduleTaskAt(JTaskCallback callback, void* userData, std::uint32_t tick);

// Removes the task and releases its record. Never call it for a task whose
// callback has begun: the runner releases that one.
void JCancelTask(JTimerTask* handle);

// True when at least one task is due now.
bool JAnyTaskDue();

// One pass: runs the due tasks, each exactly once. Tasks that the callbacks
// schedule wait for a later pass, whatever their delay.
void JRunDueTasks();

// Empties the list without running or releasing any task (fatal exit only).
void JForgetTasks();

// For the event loop's wait: -1 when no task is pending, 0 when one is due
// now, otherwise the milliseconds until JAnyTaskDue becomes true.
std::int32_t JMillisecondsUntilNextTask();
