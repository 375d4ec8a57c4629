// Pending tasks form one list ordered by due tick, compared as signed 32-bit
// numbers; equal due ticks run newest first. A pass is a wrap-around pass
// when the tick it samples is below the last pass's tick: the counter has
// passed its largest signed value since, so tasks due before that point can
// no longer be told apart by comparing with the tick alone.
//
// A due tick that passes the largest signed value while the counter has not
// (tick + delay overflowed) would compare as long overdue. Such a task waits
// in a separate held list, never due, until the service first samples a tick
// below its previous sample, i.e. sees the counter's own sign change; then it
// joins the pending list as an ordinary task whose due tick lies ahead of the
// counter, and runs at the first pass with a later tick. So it runs once, and
// not before its delay has passed.
//
// Before the first pass the service counts from the first tick it reads (not
// from the smallest signed value): otherwise a sign change before the first
// pass would go unseen, and tasks due before it would wait for the counter
// to come round again.
//
// The record of a task that has run (or been cancelled) is kept as a spare
// for the next task: a task that reschedules itself every frame then asks
// the heap for nothing. One spare serves every such task, as each schedules
// its follower before its own record is given back.
//
// Tasks scheduled while a pass runs wait in a list of their own and join the
// pending list when the pass ends. Comparing their due ticks with the pass's
// tick cannot keep them out of the pass when the counter changes sign during
// a callback: they would compare as due at once, and a task that reschedules
// itself would run again and again in that one pass.
#include "core/timers.h"

#include <climits>

#include "core/memory.h"
#include "core/platform_seam.h"

namespace {

// The head records precede every task; new tasks go after them.
JTimerTask pending{};
JTimerTask held{};
JTimerTask fresh{}; // scheduled during the running pass
JTimerTask* spare = nullptr;
int passDepth = 0;
std::int32_t lastPassTick = INT_MIN;
std::int32_t lastSampleTick = INT_MIN;
bool sampled = false; // no tick read since JInitTasks

// Skips tasks due earlier (or, with `afterEqual`, due at the same tick too)
// and links `task` in before the rest.
void Insert(JTimerTask* head, JTimerTask* task, bool afterEqual) {
    JTimerTask* at = head;
    while (at->next &&
           (at->next->dueTick < task->dueTick || (afterEqual && at->next->dueTick == task->dueTick)))
        at = at->next;
    task->next = at->next;
    at->next = task;
}

// Reads the tick; the first sample after the counter's sign change moves the
// held tasks, in their order, into the pending list. Samples inside a pass
// leave both alone: the first sample after the pass sees the change.
std::int32_t SampleTick() {
    std::int32_t now = static_cast<std::int32_t>(JSeam().tick(JSeam().user));
    if (!sampled) {
        sampled = true;
        lastPassTick = lastSampleTick = now;
    }
    if (passDepth > 0) return now;
    if (now < lastSampleTick) {
        while (JTimerTask* task = held.next) {
            held.next = task->next;
            Insert(&pending, task, true);
        }
    }
    lastSampleTick = now;
    return now;
}

bool IsWrapPass(std::int32_t now) { return now < lastPassTick; }

// Strictly greater: a task becomes due one tick after its due tick.
bool DueInNormalPass(const JTimerTask* task, std::int32_t now) { return now > task->dueTick; }

// A due tick at or after the last pass's tick was passed on the way to the
// sign change.
bool DueInWrapPass(const JTimerTask* task, std::int32_t now) {
    return now > task->dueTick || task->dueTick >= lastPassTick;
}

bool AnyDue(std::int32_t now) {
    if (!IsWrapPass(now)) return pending.next && DueInNormalPass(pending.next, now);
    for (const JTimerTask* task = pending.next; task; task = task->next)
        if (DueInWrapPass(task, now)) return true;
    return false;
}

JTimerTask* NewRecord() {
    JTimerTask* task = spare;
    spare = nullptr;
    return task ? task : static_cast<JTimerTask*>(JAlloc(sizeof(JTimerTask)));
}

// Given back once: a record released twice (a cancel of a task whose
// callback had begun) is not freed from under the spare.
void Release(JTimerTask* task) {
    if (spare == task) return;
    JFree(spare);
    spare = task;
}

void Run(JTimerTask* task) {
    task->callback(task->userData);
    Release(task);
}

bool Unlink(JTimerTask* head, JTimerTask* task) {
    for (JTimerTask* at = head; at->next; at = at->next) {
        if (at->next == task) {
            at->next = task->next;
            return true;
        }
    }
    return false;
}

// Milliseconds until the tick reaches task's due tick + 1, in the counter's
// own 32-bit wrapping arithmetic.
std::uint32_t UntilDue(const JTimerTask* task, std::int32_t now) {
    return static_cast<std::uint32_t>(task->dueTick) + 1u - static_cast<std::uint32_t>(now);
}

JTimerTask* ScheduleFrom(std::int32_t now, JTaskCallback callback, void* userData, std::int32_t delayMs) {
    JTimerTask* task = NewRecord();
    task->callback = callback;
    task->userData = userData;
    task->dueTick = static_cast<std::int32_t>(static_cast<std::uint32_t>(now) + static_cast<std::uint32_t>(delayMs));
    task->next = nullptr;
    // A negative delay means due at once, even when the sum wrapped below
    // the smallest signed value.
    if (delayMs < 0 && task->dueTick > now) task->dueTick = INT_MIN;
    if (delayMs > 0 && task->dueTick < now) Insert(&held, task, false);
    else if (passDepth > 0) Insert(&fresh, task, true);
    else Insert(&pending, task, false);
    return task;
}

} // namespace

void JInitTasks() {
    JFree(spare);
    spare = nullptr;
    pending.next = nullptr;
    held.next = nullptr;
    fresh.next = nullptr;
    passDepth = 0;
    lastPassTick = INT_MIN;
    lastSampleTick = INT_MIN;
    sampled = false;
}

JTimerTask* JScheduleTask(JTaskCallback callback, void* userData, std::int32_t delayMs) {
    return ScheduleFrom(SampleTick(), callback, userData, delayMs);
}

JTimerTask* JScheduleTaskAt(JTaskCallback callback, void* userData, std::uint32_t tick) {
    const std::int32_t now = SampleTick();
    // Due one tick before `tick`, as a task becomes due one tick after its
    // due tick; a tick already reached (or passed) is due at once.
    const auto delay = static_cast<std::int32_t>(tick - static_cast<std::uint32_t>(now));
    return ScheduleFrom(now, callback, userData, delay > 0 ? delay - 1 : -1);
}

void JCancelTask(JTimerTask* handle) {
    if (!handle) return;
    if (!Unlink(&pending, handle) && !Unlink(&held, handle)) Unlink(&fresh, handle);
    Release(handle);
}

bool JAnyTaskDue() { return AnyDue(SampleTick()); }

void JRunDueTasks() {
    std::int32_t now = SampleTick();
    ++passDepth;
    if (IsWrapPass(now)) {
        // Callbacks may change the list: after each run the scan starts over.
        JTimerTask* at = &pending;
        while (at->next) {
            JTimerTask* task = at->next;
            if (!DueInWrapPass(task, now)) {
                at = task;
                continue;
            }
            at->next = task->next;
            Run(task);
            at = &pending;
        }
    } else {
        // Tasks scheduled by the callbacks wait in `fresh`.
        while (pending.next && DueInNormalPass(pending.next, now)) {
            JTimerTask* task = pending.next;
            pending.next = task->next;
            Run(task);
        }
    }
    lastPassTick = now;
    if (--passDepth > 0) return;
    // Newest first among equal due ticks, as if scheduled now.
    while (JTimerTask* task = fresh.next) {
        fresh.next = task->next;
        Insert(&pending, task, false);
    }
}

void JForgetTasks() {
    pending.next = nullptr;
    held.next = nullptr;
    fresh.next = nullptr;
}

std::int32_t JMillisecondsUntilNextTask() {
    std::int32_t now = SampleTick();
    if (!pending.next && !held.next) return -1;
    if (AnyDue(now)) return 0;
    std::uint32_t wait = UINT_MAX;
    auto consider = [&](const JTimerTask* task) {
        std::uint32_t until = UntilDue(task, now);
        if (until < wait) wait = until;
    };
    // A normal pass looks at the first task only; a wrap-around pass at all.
    if (IsWrapPass(now)) {
        for (const JTimerTask* task = pending.next; task; task = task->next) consider(task);
    } else if (pending.next) {
        consider(pending.next);
    }
    for (const JTimerTask* task = held.next; task; task = task->next) consider(task);
    return wait > INT_MAX ? INT_MAX : static_cast<std::int32_t>(wait);
}
