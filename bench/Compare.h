#pragma once
// Side-by-side measuring for the benchmark programs: a subject and its baseline run in alternating
// rounds (so a loaded machine slows both alike), and each program adds its rows to the table that
// `make bench` prints at the end.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace bench {

struct Pair {
    double subject = 0;   // median time of one run of the subject, seconds
    double baseline = 0;  // median time of one run of the baseline, seconds
    double ratio = 0;     // median of the per-round ratios subject / baseline
};

inline double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// `rounds` rounds; in each, `batch` runs of one side then `batch` of the other (which goes first
// alternates).
inline Pair interleave(const std::function<void()>& subject, const std::function<void()>& baseline, int rounds,
                       int batch = 1) {
    using clock = std::chrono::steady_clock;
    auto time = [batch](const std::function<void()>& f) {
        auto t0 = clock::now();
        for (int i = 0; i < batch; ++i) f();
        return std::chrono::duration<double>(clock::now() - t0).count() / batch;
    };
    subject();  // warm both once
    baseline();
    std::vector<double> a, b, r;
    for (int i = 0; i < rounds; ++i) {
        double ta, tb;
        if (i % 2 == 0) {
            ta = time(subject);
            tb = time(baseline);
        } else {
            tb = time(baseline);
            ta = time(subject);
        }
        a.push_back(ta);
        b.push_back(tb);
        r.push_back(tb > 0 ? ta / tb : 0);
    }
    return {median(a), median(b), median(r)};
}

// The same for runs that time themselves (returning seconds): only the part each side measures
// counts, such as a transfer without the start of the process that makes it.
inline Pair interleaveMeasured(const std::function<double()>& subject, const std::function<double()>& baseline,
                               int rounds) {
    subject();  // warm both once
    baseline();
    std::vector<double> a, b, r;
    for (int i = 0; i < rounds; ++i) {
        double ta, tb;
        if (i % 2 == 0) {
            ta = subject();
            tb = baseline();
        } else {
            tb = baseline();
            ta = subject();
        }
        a.push_back(ta);
        b.push_back(tb);
        r.push_back(tb > 0 ? ta / tb : 0);
    }
    return {median(a), median(b), median(r)};
}

// Where a long list is scrolled to, step after step, `by` points a step: the timed steps go through
// three stretches of `stretch` steps each, at the list's start, its middle and its end (`end` is its
// greatest offset), so a cost that grows along the list shows. A list shorter than a stretch is
// gone through from the top again and again.
struct Stretches {
    double end = 0, by = 20;
    long stretch = 1;
    long k = 0;
    double next() {
        const double span = static_cast<double>(stretch - 1) * by;
        if (end <= span) {  // short: the whole length, again and again
            const long per = static_cast<long>(end / by) + 1;
            return std::min(end, static_cast<double>(k++ % per) * by);
        }
        const long part = (k / stretch) % 3, i = k % stretch;
        ++k;
        const double from = part == 0 ? 0 : part == 1 ? (end - span) / 2 : end - span;
        return std::min(end, from + static_cast<double>(i) * by);
    }
};

// One row of the final table: what is measured, its figure and baseline as text, the ratio (0:
// none), the goal ("≤ 1.3×", "≤ 70 MiB", or "") and whether it is met. Rows go to the file named by
// $QUENZO_BENCH_TABLE and to the program's own output.
inline void row(const std::string& measure, const std::string& figure, const std::string& baseline, double ratio,
                const std::string& goal, bool met) {
    char ratioText[32] = "-";
    if (ratio > 0) std::snprintf(ratioText, sizeof ratioText, "%.2fx", ratio);
    std::string line = measure + "\t" + figure + "\t" + (baseline.empty() ? "-" : baseline) + "\t" + ratioText + "\t" +
                       (goal.empty() ? "-" : goal) + "\t" + (goal.empty() ? "-" : met ? "yes" : "NO");
    std::printf("table: %s\n", line.c_str());
    if (const char* path = std::getenv("QUENZO_BENCH_TABLE"); path && *path) {
        if (FILE* f = std::fopen(path, "a")) {
            std::fprintf(f, "%s\n", line.c_str());
            std::fclose(f);
        }
    }
}

inline std::string ms(double seconds) {
    char b[32];
    std::snprintf(b, sizeof b, seconds < 0.01 ? "%.2f ms" : "%.1f ms", seconds * 1e3);
    return b;
}
inline std::string us(double seconds) {
    char b[32];
    std::snprintf(b, sizeof b, "%.2f us", seconds * 1e6);
    return b;
}

}  // namespace bench
