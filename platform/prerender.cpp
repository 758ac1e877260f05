/*
 * Collects the SVG drawings that a piece of work asks for, has background threads make them, and
 * attaches the results to their documents. While record() runs, SvgDocument::recording_ points
 * here and note() copies each drawing's inputs into a Job. start() orders the jobs and launches
 * workers, which post each surface back to take() on the main thread. A job's index also finds its
 * document in documents_. Recording must end before start(), because workers read the jobs without
 * a lock.
 */
#include "platform/prerender.h"

#include <cairo.h>

#include <algorithm>
#include <atomic>
#include <iterator>
#include <string>
#include <thread>

#include "platform/background.h"
#include "platform/runtime.h"
#include "platform/svg.h"

namespace rt {

namespace {

int gThreads = 0;
constexpr int kMaxThreads = 8;
// Pictures larger than this are not recorded: they would hold more memory than they save.
constexpr long kMaxPixels = 4096L * 4096L;

}  // namespace

// What a worker needs to make one drawing: copies, nothing of the main thread's.
struct VectorPrerender::Job {
    std::string text, baseDir;
    Rectangle viewport;
    double matrix[6] = {};
    int width = 0, height = 0;
};

// Shared by the prerender and its workers; the workers only read the jobs.
struct VectorPrerender::Shared {
    std::vector<Job> jobs;
    std::vector<size_t> order;  // the jobs, largest picture first
    // A position in order, not a job index; workers claim drawings by advancing it.
    std::atomic<size_t> next{0};
    std::atomic<bool> stopped{false};
};

int VectorPrerender::threads() { return gThreads; }
void VectorPrerender::setThreads(int count) { gThreads = std::clamp(count, 0, kMaxThreads); }
int VectorPrerender::machineThreads() {
    const int cores = int(std::thread::hardware_concurrency());
    // hardware_concurrency() may answer 0 when the count is unknown: -1 is then raised to 1. With
    // 16 cores, 15 is cut to 8.
    return std::clamp(cores - 1, 1, kMaxThreads);
}

std::shared_ptr<VectorPrerender> VectorPrerender::create() {
    std::shared_ptr<VectorPrerender> p(new VectorPrerender());
    p->shared_ = std::make_shared<Shared>();
    return p;
}

VectorPrerender::~VectorPrerender() {
    if (SvgDocument::recording_ == this) SvgDocument::recording_ = nullptr;
    // Workers look at this only between drawings. One in progress is completed, but its posted
    // task then finds the owner gone and drops the surface.
    shared_->stopped = true;
    for (const auto& doc : documents_) {
        auto& ahead = doc->ahead_;
        // Drawings made by another prerender for the same document stay.
        ahead.erase(std::remove_if(ahead.begin(), ahead.end(), [this](const SvgDocument::Ahead& a) { return a.owner == this; }),
                    ahead.end());
    }
}

void VectorPrerender::record(const std::function<void()>& work) {
    // After start() the work is not even run: adding a job could reallocate the vector under the
    // workers.
    if (!work || started_) return;
    // Restored afterwards, so a record() nested in another's work hands recording back to the
    // outer one.
    VectorPrerender* outer = SvgDocument::recording_;
    SvgDocument::recording_ = this;
    work();
    SvgDocument::recording_ = outer;
}

bool VectorPrerender::note(const SvgDocument& doc, const double (&matrix)[6], int width, int height) {
    if (!doc.drawableOffThread() || width <= 0 || height <= 0 || long(width) * height > kMaxPixels) return false;
    for (size_t i = 0; i < documents_.size(); ++i) {
        const Job& j = shared_->jobs[i];
        if (documents_[i].get() == &doc && j.width == width && j.height == height &&
            std::equal(std::begin(matrix), std::end(matrix), j.matrix))
            return true;
    }
    Job job;
    job.text = doc.text_;
    job.baseDir = doc.baseDir_;
    job.viewport = doc.viewport_;
    std::copy(std::begin(matrix), std::end(matrix), job.matrix);
    job.width = width;
    job.height = height;
    shared_->jobs.push_back(std::move(job));
    // Pushed together with the job to keep the indexes equal; the reference also keeps the
    // document alive until take().
    documents_.push_back(doc.shared_from_this());
    return true;
}

size_t VectorPrerender::recorded() const { return shared_->jobs.size(); }
size_t VectorPrerender::made() const { return made_; }
bool VectorPrerender::finished() const { return started_ && made_ == shared_->jobs.size(); }

void VectorPrerender::start(int workers, std::function<void()> done) {
    if (started_) return;
    started_ = true;
    done_ = std::move(done);
    std::weak_ptr<VectorPrerender> owner = weak_from_this();
    if (shared_->jobs.empty()) {
        // With no jobs take() never runs, so done is posted from here.
        Runtime::instance().post([owner] {
            if (auto self = owner.lock(); self && self->done_) std::exchange(self->done_, nullptr)();
        });
        return;
    }
    // The largest drawings take longest: started first, they finish with the rest.
    auto& order = shared_->order;
    order.resize(shared_->jobs.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    const auto& jobs = shared_->jobs;
    // Areas 10000, 120000 and 10000 give the order 1, 0, 2; equal areas keep their recorded order.
    std::stable_sort(order.begin(), order.end(), [&jobs](size_t a, size_t b) {
        return long(jobs[a].width) * jobs[a].height > long(jobs[b].width) * jobs[b].height;
    });
    // Six workers for three jobs become three, and zero becomes one.
    const int count = std::clamp(workers, 1, int(std::min<size_t>(kMaxThreads, shared_->jobs.size())));
    for (int i = 0; i < count; ++i) runInBackground([shared = shared_, owner] { work(shared, owner); });
}

void VectorPrerender::work(const std::shared_ptr<Shared>& shared, const std::weak_ptr<VectorPrerender>& owner) {
    for (;;) {
        if (shared->stopped) return;
        // Each position goes to one worker; a number past the end tells a worker to quit.
        const size_t next = shared->next.fetch_add(1);
        if (next >= shared->order.size()) return;
        const size_t i = shared->order[next];
        const Job& j = shared->jobs[i];
        cairo_surface_t* made = SvgDocument::drawCopy(j.text, j.baseDir, j.viewport, j.matrix, j.width, j.height);
        std::shared_ptr<cairo_surface_t> s(made, [](cairo_surface_t* p) {
            if (p) cairo_surface_destroy(p);
        });
        Runtime::instance().post([owner, i, s = std::move(s)] {
            if (auto self = owner.lock()) self->take(i, s);
        });
    }
}

// Failed drawings arrive as null and are counted too, otherwise done would wait forever.
void VectorPrerender::take(size_t index, const std::shared_ptr<cairo_surface_t>& surface) {
    if (surface) {
        const Job& j = shared_->jobs[index];
        SvgDocument::Ahead a;
        a.owner = this;
        std::copy(std::begin(j.matrix), std::end(j.matrix), a.matrix);
        a.width = j.width;
        a.height = j.height;
        a.surface = surface;
        documents_[index]->ahead_.push_back(std::move(a));
    }
    // A drawing that failed is drawn on the main thread when it is asked for.
    if (++made_ == shared_->jobs.size() && done_) std::exchange(done_, nullptr)();
}

}  // namespace rt
