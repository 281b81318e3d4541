// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/FileFaults.h"

#include <array>
#include <atomic>
#include <mutex>
#include <vector>

namespace larkspool::file_faults {

namespace {

// A fault waiting to strike: `remaining` counts down once per matching call, and the fault fires
// on the call that finds it at zero.
struct Pending
{
    Call call;
    int remaining; // calls of `call` still to pass before this one strikes
    int error;
};

// counters() is indexed by the enum value, so the array covers the values 0 through Probe.
constexpr size_t kCalls = size_t(Call::Probe) + 1;

std::mutex& lock()
{
    static std::mutex mutex;
    return mutex;
}

std::vector<Pending>& pending()
{
    static std::vector<Pending> faults;
    return faults;
}

std::array<std::atomic<int>, kCalls>& counters()
{
    static std::array<std::atomic<int>, kCalls> counts{};
    return counts;
}

// Lets take() skip the lock in the program, where no fault is ever injected.
std::atomic<bool> active{false};

} // namespace

void inject(Call call, int occurrence, int error)
{
    const std::lock_guard guard(lock());
    // Occurrence 1 stores 0 and strikes on the next call; occurrence 3 stores 2, so two calls pass
    // first. Values below 1 act as 1.
    pending().push_back({call, occurrence < 1 ? 0 : occurrence - 1, error});
    active = true;
}

void clear()
{
    const std::lock_guard guard(lock());
    pending().clear();
    for (std::atomic<int>& count : counters())
        count = 0;
    active = false;
}

int calls(Call call) { return counters()[size_t(call)]; }

int take(Call call)
{
    // Counted before the `active` check, so calls() also counts while no fault waits.
    ++counters()[size_t(call)];
    if (!active)
        return 0;
    const std::lock_guard guard(lock());
    int error = 0;
    // Each waiting fault for `call` is counted down or removed in one pass. If several are due on
    // the same call, all are erased, but only the first one's errno is returned.
    for (auto it = pending().begin(); it != pending().end();) {
        if (it->call != call) {
            ++it;
            continue;
        }
        if (it->remaining > 0) {
            --it->remaining;
            ++it;
            continue;
        }
        if (error == 0)
            error = it->error;
        it = pending().erase(it);
    }
    return error;
}

} // namespace larkspool::file_faults
