#include "platform/background.h"

#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>

#include "platform/runtime.h"

namespace rt {

namespace {

// Counts the jobs under way; at exit it waits for the count to reach zero. A job's own
// state is destroyed before it is counted out, so nothing of it outlives the wait.
class Jobs {
public:
    static Jobs& instance() {
        static Jobs j;
        return j;
    }
    void start(std::function<void()> job) {
        {
            std::lock_guard<std::mutex> lock(m_);
            ++running_;
        }
        std::thread([this, job = std::move(job)]() mutable {
            try {
                job();
            } catch (const std::exception& ex) {
                trace(std::string("Error: uncaught exception in a background job: ") + ex.what());
            }
            job = nullptr;
            std::lock_guard<std::mutex> lock(m_);
            --running_;
            idle_.notify_all();
        }).detach();
    }
    ~Jobs() {
        std::unique_lock<std::mutex> lock(m_);
        idle_.wait(lock, [this] { return running_ == 0; });
    }

private:
    Jobs() { (void)Runtime::instance(); }  // built first, so it outlives the jobs
    std::mutex m_;
    std::condition_variable idle_;
    int running_ = 0;
};

}  // namespace

void runInBackground(std::function<void()> job) {
    if (job) Jobs::instance().start(std::move(job));
}

}  // namespace rt
