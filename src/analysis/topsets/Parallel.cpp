#include "analysis/topsets/Parallel.h"

#include <exception>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

namespace topsets {

void parallel(int threads, const std::function<void(int)>& body)
{
    if (threads <= 1) {
        body(0);
        return;
    }
    // Owned by the threads too: a late one outlives the call.
    struct Region {
        std::atomic<int> running{0};
        std::atomic<bool> closed{false};
        std::mutex lock;
        std::exception_ptr error;
        void fail(std::exception_ptr e)
        {
            const std::lock_guard<std::mutex> hold(lock);
            if (!error)
                error = e;
        }
    };
    const auto region = std::make_shared<Region>();
    const std::function<void(int)>* const work = &body;
    for (int t = 1; t < threads; ++t) {
        try {
            std::thread([region, work, t] {
                // Entering and closing are both sequentially consistent: either this part sees the region closed
                // or the caller sees it running and waits for it.
                region->running.fetch_add(1);
                if (!region->closed.load()) {
                    try {
                        (*work)(t);
                    } catch (...) {
                        region->fail(std::current_exception());
                    }
                }
                if (region->running.fetch_sub(1) == 1)
                    region->running.notify_all();
            }).detach();
        } catch (const std::system_error&) {
            break;   // no more threads to be had: the parts running share the work
        }
    }
    try {
        body(0);
    } catch (...) {
        region->fail(std::current_exception());
    }
    region->closed.store(true);
    for (int n; (n = region->running.load()) != 0;)
        region->running.wait(n);
    if (region->error)
        std::rethrow_exception(region->error);
}

}
