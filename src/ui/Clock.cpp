#include "ui/Clock.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <climits>
#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

#include "ui/Errors.h"

namespace ui {
namespace {

// Inside, time is a 64-bit count so that due times never wrap; TickCount shows its low 32 bits.
using Ms = std::uint64_t;

struct Key {
  Ms due;
  Clock::Id seq;  // the order of scheduling breaks ties
  friend bool operator<(const Key& a, const Key& b) {
    return a.due != b.due ? a.due < b.due : a.seq < b.seq;
  }
};

struct Scheduler {
  bool isVirtual = false;
  Ms virtualNow = 0;
  std::map<Key, std::function<void()>> queue;
  std::unordered_map<Clock::Id, Ms> dueOf;
  Clock::Id lastId = 0;
  QPointer<QTimer> wake;  // real clock: one single-shot timer set to the earliest due work
  bool wakeArmed = false;
  Key armedFor{0, 0};
};

Scheduler& S() {
  static Scheduler s;
  return s;
}

Ms RealNow() { return SteadyMilliseconds(); }

Ms Now() { return S().isVirtual ? S().virtualNow : RealNow(); }

void RunPass();

void Arm() {
  Scheduler& s = S();
  if (s.isVirtual || s.queue.empty()) {
    if (s.wake && s.wakeArmed) s.wake->stop();
    s.wakeArmed = false;
    return;
  }
  const Key first = s.queue.begin()->first;
  if (s.wake && s.wakeArmed && s.wake->isActive() && !(first < s.armedFor) && !(s.armedFor < first)) return;
  if (!s.wake) {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) return;  // no event loop yet: the work waits for one (or for RunDue)
    s.wake = new QTimer(app);
    s.wake->setSingleShot(true);
    s.wake->setTimerType(Qt::PreciseTimer);
    QObject::connect(s.wake.data(), &QTimer::timeout, [] {
      S().wakeArmed = false;
      RunPass();
    });
  }
  const Ms now = RealNow();
  const Ms wait = first.due > now ? first.due - now : 0;
  s.wake->start(static_cast<int>(std::min<Ms>(wait, INT_MAX)));
  s.wakeArmed = true;
  s.armedFor = first;
}

// Takes the call out of the queue before it runs, so that a nested Advance/RunDue (a modal
// loop inside the call) can never run it a second time.
std::function<void()> Take(std::map<Key, std::function<void()>>::iterator it) {
  Scheduler& s = S();
  std::function<void()> work = std::move(it->second);
  s.dueOf.erase(it->first.seq);
  s.queue.erase(it);
  return work;
}

void RunOne(std::function<void()>& work) {
  try {
    if (work) work();
  } catch (...) {
    ReportException(std::current_exception());
  }
}

// Real clock: one turn of the event loop. Only what was due when the turn began runs, so that
// a thread that synchronizes again and again leaves room for input and painting in between.
void RunPass() {
  Scheduler& s = S();
  const Ms now = RealNow();
  std::vector<Key> due;
  for (const auto& [key, work] : s.queue) {
    if (key.due > now) break;
    due.push_back(key);
  }
  for (const Key& key : due) {
    auto it = s.queue.find(key);
    if (it == s.queue.end()) continue;  // cancelled, or run by a nested turn
    std::function<void()> work = Take(it);
    Arm();  // a modal loop inside the call must still be woken for the rest
    RunOne(work);
  }
  Arm();
}

// A switch of clocks starts from nothing waiting (see Clock.h).
void DropAll() {
  Scheduler& s = S();
  // Moved out first: what the dropped calls hold may cancel other calls as it goes.
  std::map<Key, std::function<void()>> dropped = std::move(s.queue);
  s.queue.clear();
  s.dueOf.clear();
  if (s.wake) s.wake->stop();
  s.wakeArmed = false;
}

// The virtual time as the rules' tick count sees it.
class VirtualTime : public TimeSource {
 public:
  std::uint64_t Now() override { return S().virtualNow; }
  void Sleep(std::uint32_t ms) override { S().virtualNow += ms; }
};

VirtualTime& TheVirtualTime() {
  static VirtualTime time;
  return time;
}

}  // namespace

void Clock::UseVirtual(std::uint32_t start) {
  Scheduler& s = S();
  DropAll();
  s.isVirtual = true;
  s.virtualNow = start;
  SetTimeSource(&TheVirtualTime());
}

void Clock::UseReal() {
  DropAll();
  S().isVirtual = false;
  if (CurrentTimeSource() == &TheVirtualTime()) SetTimeSource(nullptr);
}

bool Clock::IsVirtual() { return S().isVirtual; }

void Clock::Advance(std::uint32_t ms) {
  Scheduler& s = S();
  if (!s.isVirtual) return;
  const Ms target = s.virtualNow + ms;
  while (!s.queue.empty() && s.queue.begin()->first.due <= target) {
    const Ms due = s.queue.begin()->first.due;
    std::function<void()> work = Take(s.queue.begin());
    // Work passed over by a Sleep runs late: the time does not go back to its due time.
    s.virtualNow = std::max(s.virtualNow, due);
    RunOne(work);
  }
  s.virtualNow = std::max(s.virtualNow, target);
}

void Clock::RunDue() {
  Scheduler& s = S();
  if (!s.isVirtual) {
    RunPass();
    return;
  }
  while (!s.queue.empty() && s.queue.begin()->first.due <= s.virtualNow) {
    std::function<void()> work = Take(s.queue.begin());
    RunOne(work);
  }
}

Clock::Id Clock::Schedule(std::uint32_t delayMs, std::function<void()> work) {
  Scheduler& s = S();
  const Id id = ++s.lastId;
  const Key key{Now() + delayMs, id};
  s.queue.emplace(key, std::move(work));
  s.dueOf.emplace(id, key.due);
  Arm();
  return id;
}

void Clock::Cancel(Id id) {
  Scheduler& s = S();
  auto found = s.dueOf.find(id);
  if (found == s.dueOf.end()) return;
  s.queue.erase(Key{found->second, id});
  s.dueOf.erase(found);
  Arm();
}

bool Clock::HasPending() { return !S().queue.empty(); }

std::uint32_t Clock::NextDue() {
  const Scheduler& s = S();
  return s.queue.empty() ? TickCount() : static_cast<std::uint32_t>(s.queue.begin()->first.due);
}

}  // namespace ui
