// wheelgen: builds small abbreviated wheels offline for the stored systems library.
//
// A wheel on positions 1..v (v <= 30) is a list of rows of k positions such that every w-subset of the
// positions meets some row in at least g of them ("g if w"). The tool starts from a greedy wheel (each row the
// best of a sample for the uncovered sets) and then shrinks it by simulated annealing at a fixed size: a move
// swaps one position of a row for another, aimed at an uncovered set; at zero uncovered sets the least useful
// row is dropped and the search goes on one row smaller. Runs are seeded and repeatable.
//
//   wheelgen --pick K --group V --guarantee G --win W [--seed S] [--seconds T]   one entry to standard output
//   wheelgen --keys FILE [--seconds T] [--jobs N]                                  every "K V G W" line of FILE
//   wheelgen --tighten LIBRARY                                                     the library, each key given a
//                                                                                  stronger key's smaller wheel
//   wheelgen --steiner-5-6-12                                                      the Steiner system S(5,6,12)
//
// Output per entry: "[K V G W TOTAL]" then one row a line, positions joined by commas, then an empty line.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <mutex>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Mask = std::uint32_t;

struct Binomials {
    std::uint64_t c[33][33] = {};
    Binomials() {
        for (int n = 0; n <= 32; ++n) {
            c[n][0] = 1;
            for (int r = 1; r <= n; ++r) c[n][r] = c[n - 1][r - 1] + (r <= n - 1 ? c[n - 1][r] : 0);
        }
    }
    std::uint64_t operator()(int n, int r) const { return (r < 0 || n < 0 || r > n) ? 0 : c[n][r]; }
};
const Binomials C;

// Rank of a w-subset in colex order: sum of C(position, i) over its i-th smallest position.
std::uint32_t rankOf(Mask m) {
    std::uint64_t r = 0;
    int i = 1;
    while (m) {
        int p = __builtin_ctz(m);
        r += C(p, i++);
        m &= m - 1;
    }
    return static_cast<std::uint32_t>(r);
}

// Calls f(mask) for every subset of `from` with exactly `count` elements.
template <class F>
void forSubsets(Mask from, int count, Mask acc, F&& f) {
    if (count == 0) { f(acc); return; }
    int have = __builtin_popcount(from);
    if (have < count) return;
    while (from && __builtin_popcount(from) >= count) {
        Mask low = from & -from;
        from &= from - 1;
        forSubsets(from, count - 1, acc | low, f);
    }
}

struct Problem {
    int k, v, g, w;
    double seconds = 0;  // from a keys file: this entry's own time
};

class Wheel {
public:
    Wheel(const Problem& p, std::uint64_t seed) : p_(p), rng_(seed) {
        all_ = p.v == 32 ? ~Mask(0) : ((Mask(1) << p.v) - 1);
        cover_.assign(C(p.v, p.w), 0);
        sets_.assign(cover_.size(), 0);
        forSubsets(all_, p.w, 0, [&](Mask s) { sets_[rankOf(s)] = s; });
        open_.resize(cover_.size());
        where_.resize(cover_.size());
        for (std::uint32_t r = 0; r < open_.size(); ++r) open_[r] = where_[r] = r;
    }

    std::size_t uncovered() const { return open_.size(); }
    const std::vector<Mask>& rows() const { return rows_; }

    void add(Mask row) {
        rows_.push_back(row);
        forCovered(row, [&](std::uint32_t r) {
            if (cover_[r]++ == 0) close(r);
        });
    }
    void removeAt(std::size_t i) {
        forCovered(rows_[i], [&](std::uint32_t r) {
            if (--cover_[r] == 0) reopen(r);
        });
        rows_[i] = rows_.back();
        rows_.pop_back();
    }

    // Greedy: while some set is uncovered, take the best of a sample of rows that cover the first uncovered set.
    // False when it needs more than maxRows rows.
    bool greedy(int samples, std::size_t maxRows) {
        while (!open_.empty()) {
            if (rows_.size() >= maxRows) return false;
            Mask target = sets_[*std::min_element(open_.begin(), open_.end())];
            Mask best = 0;
            long bestGain = -1;
            for (int s = 0; s < samples; ++s) {
                Mask row = rowThrough(target);
                long gain = 0;
                forCovered(row, [&](std::uint32_t r) { gain += cover_[r] == 0; });
                if (gain > bestGain) { bestGain = gain; best = row; }
            }
            add(best);
        }
        return true;
    }

    // Anneals at the current size until nothing is uncovered or the deadline passes. True when covered.
    bool anneal(std::chrono::steady_clock::time_point deadline) {
        double t = 0.6;
        long sinceImprove = 0;
        std::size_t best = open_.size();
        std::uniform_real_distribution<double> unit(0.0, 1.0);
        for (long step = 0; !open_.empty(); ++step) {
            if ((step & 1023) == 0 && std::chrono::steady_clock::now() > deadline) return false;
            Mask target = sets_[open_[std::uniform_int_distribution<std::size_t>(0, open_.size() - 1)(rng_)]];
            // Rows one swap away from covering it.
            candidates_.clear();
            for (std::size_t i = 0; i < rows_.size(); ++i)
                if (__builtin_popcount(rows_[i] & target) == p_.g - 1) candidates_.push_back(i);
            if (candidates_.empty()) {
                // Everything is further away: move a random row towards it.
                candidates_.push_back(std::uniform_int_distribution<std::size_t>(0, rows_.size() - 1)(rng_));
            }
            std::size_t i = candidates_[std::uniform_int_distribution<std::size_t>(0, candidates_.size() - 1)(rng_)];
            Mask row = rows_[i];
            Mask outs = row & ~target;
            Mask ins = target & ~row;
            if (!outs || !ins) continue;
            Mask x = pick(outs), y = pick(ins);
            long delta = moveDelta(row, x, y);
            if (delta <= 0 || unit(rng_) < std::exp(-delta / t)) {
                applyMove(i, x, y);
            }
            if (open_.size() < best) { best = open_.size(); sinceImprove = 0; }
            if (++sinceImprove % 2000 == 0) t = std::max(0.05, t * 0.97);
            if (sinceImprove > 200000) { t = 0.6; sinceImprove = 0; best = open_.size(); }
        }
        return true;
    }

    // The row whose removal uncovers the fewest sets.
    std::size_t leastUseful() const {
        std::size_t best = 0;
        long bestLoss = -1;
        for (std::size_t i = 0; i < rows_.size(); ++i) {
            long loss = 0;
            forCovered(rows_[i], [&](std::uint32_t r) { loss += cover_[r] == 1; });
            if (bestLoss < 0 || loss < bestLoss) { bestLoss = loss; best = i; }
        }
        return best;
    }

private:
    template <class F>
    void forCovered(Mask row, F&& f) const {
        Mask outside = all_ & ~row;
        for (int j = p_.g; j <= std::min(p_.k, p_.w); ++j)
            forSubsets(row, j, 0, [&](Mask in) {
                forSubsets(outside, p_.w - j, in, [&](Mask s) { f(rankOf(s)); });
            });
    }

    // Change in uncovered sets when position x of `row` becomes y.
    long moveDelta(Mask row, Mask x, Mask y) const {
        long delta = 0;
        Mask rest = row & ~x;
        Mask outsideLose = all_ & ~row & ~y;  // sets holding x, not y
        forSubsets(rest, p_.g - 1, x, [&](Mask part) {
            forSubsets(outsideLose, p_.w - p_.g, part, [&](Mask s) { delta += cover_[rankOf(s)] == 1; });
        });
        Mask outsideGain = all_ & ~row & ~y;  // sets holding y, not x
        forSubsets(rest, p_.g - 1, y, [&](Mask part) {
            forSubsets(outsideGain, p_.w - p_.g, part, [&](Mask s) { delta -= cover_[rankOf(s)] == 0; });
        });
        return delta;
    }

    void applyMove(std::size_t i, Mask x, Mask y) {
        Mask row = rows_[i];
        Mask rest = row & ~x;
        Mask outside = all_ & ~row & ~y;
        forSubsets(rest, p_.g - 1, x, [&](Mask part) {
            forSubsets(outside, p_.w - p_.g, part, [&](Mask s) {
                std::uint32_t r = rankOf(s);
                if (--cover_[r] == 0) reopen(r);
            });
        });
        forSubsets(rest, p_.g - 1, y, [&](Mask part) {
            forSubsets(outside, p_.w - p_.g, part, [&](Mask s) {
                std::uint32_t r = rankOf(s);
                if (cover_[r]++ == 0) close(r);
            });
        });
        rows_[i] = rest | y;
    }

    Mask pick(Mask m) {
        int n = std::uniform_int_distribution<int>(0, __builtin_popcount(m) - 1)(rng_);
        while (n--) m &= m - 1;
        return m & -m;
    }

    // A random row holding g positions of `target`.
    Mask rowThrough(Mask target) {
        Mask row = 0;
        for (int i = 0; i < p_.g; ++i) row |= pick(target & ~row);
        for (int i = p_.g; i < p_.k; ++i) row |= pick(all_ & ~row);
        return row;
    }

    // The uncovered sets as a list with each one's place in it, so a random one is found at once.
    void close(std::uint32_t r) {
        std::uint32_t at = where_[r], last = open_.back();
        open_[at] = last;
        where_[last] = at;
        open_.pop_back();
    }
    void reopen(std::uint32_t r) {
        where_[r] = std::uint32_t(open_.size());
        open_.push_back(r);
    }

    Problem p_;
    std::mt19937_64 rng_;
    Mask all_;
    std::vector<std::uint16_t> cover_;
    std::vector<Mask> sets_;
    std::vector<std::uint32_t> open_, where_;
    std::vector<Mask> rows_;
    std::vector<std::size_t> candidates_;
};

// Schönheim's lower bound on the rows of a wheel where every t-subset must lie whole in a row (g = w = t).
std::uint64_t schoenheim(int v, int k, int t) {
    if (t <= 0) return 1;
    std::uint64_t inner = schoenheim(v - 1, k - 1, t - 1);
    return (std::uint64_t(v) * inner + k - 1) / k;
}

// The library holds no wheel of more rows than this; a greedy start this much larger is not worth annealing.
constexpr std::size_t MaxRows = 2000;
constexpr std::size_t MaxGreedyRows = MaxRows * 5 / 4;

std::vector<Mask> solve(const Problem& p, std::uint64_t seed, double seconds, std::size_t* greedySize) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(long(seconds * 1000));
    Wheel wheel(p, seed);
    if (!wheel.greedy(64, MaxGreedyRows)) {
        if (greedySize) *greedySize = 0;
        return {};
    }
    std::vector<Mask> best = wheel.rows();
    if (greedySize) *greedySize = best.size();
    std::size_t floor = p.g == p.w ? schoenheim(p.v, p.k, p.g) : 1;
    while (wheel.rows().size() > floor) {
        wheel.removeAt(wheel.leastUseful());
        if (!wheel.anneal(deadline)) break;
        best = wheel.rows();
    }
    return best;
}

std::string format(const Problem& p, std::vector<Mask> rows) {
    std::vector<std::vector<int>> lines;
    for (Mask r : rows) {
        std::vector<int> line;
        for (Mask m = r; m; m &= m - 1) line.push_back(__builtin_ctz(m) + 1);
        lines.push_back(line);
    }
    std::sort(lines.begin(), lines.end());
    std::ostringstream out;
    out << '[' << p.k << ' ' << p.v << ' ' << p.g << ' ' << p.w << ' ' << lines.size() << "]\n";
    for (auto& line : lines) {
        for (std::size_t i = 0; i < line.size(); ++i) out << (i ? "," : "") << line[i];
        out << '\n';
    }
    out << '\n';
    return out.str();
}

// S(5,6,12): the orbit of {inf, 1, 3, 4, 5, 9} (the squares mod 11 and infinity) under x -> x + 1, x -> 3x and
// x -> -1/x on the projective line over GF(11); position 12 stands for infinity.
std::vector<Mask> steiner5612() {
    const int inf = 11;
    auto inv = [](int a) { for (int b = 1; b < 11; ++b) if (a * b % 11 == 1) return b; return 0; };
    auto shift = [&](int x) { return x == inf ? inf : (x + 1) % 11; };
    auto negInv = [&](int x) { return x == inf ? 0 : x == 0 ? inf : (11 - inv(x)) % 11; };
    auto apply = [](Mask m, auto f) { Mask r = 0; for (int x = 0; x < 12; ++x) if (m >> x & 1) r |= Mask(1) << f(x); return r; };
    Mask start = 0;
    for (int x : {inf, 1, 3, 4, 5, 9}) start |= Mask(1) << x;
    std::vector<Mask> orbit{start};
    for (std::size_t i = 0; i < orbit.size(); ++i)
        for (Mask next : {apply(orbit[i], shift), apply(orbit[i], negInv)})
            if (std::find(orbit.begin(), orbit.end(), next) == orbit.end()) orbit.push_back(next);
    return orbit;
}

// A wheel "ga if wa" also meets "gb if wb" of the same pick and group when gb <= ga - max(0, wa - wb): every
// wb-set lies in some wa-set (wb >= wa) or holds all but wa - wb of one, and losing one number of the set costs
// at most one hit.
bool meets(const Problem& a, const Problem& b) {
    return a.k == b.k && a.v == b.v && b.g <= a.g - std::max(0, a.w - b.w);
}

// No key keeps a larger wheel than a stronger key of the same pick and group: it takes that wheel instead.
void takeStrongerWheels(const std::vector<Problem>& keys, std::vector<std::vector<Mask>>& wheels) {
    for (std::size_t b = 0; b < keys.size(); ++b) {
        std::size_t best = b;
        for (std::size_t a = 0; a < keys.size(); ++a)
            if (a != b && !wheels[a].empty() && meets(keys[a], keys[b]) &&
                (wheels[best].empty() || wheels[a].size() < wheels[best].size()))
                best = a;
        if (best != b) {
            std::fprintf(stderr, "%d %d %d %d: %zu rows of %d if %d in place of %zu\n", keys[b].k, keys[b].v, keys[b].g,
                         keys[b].w, wheels[best].size(), keys[best].g, keys[best].w, wheels[b].size());
            wheels[b] = wheels[best];
        }
    }
}

// A library text's wheels ("[K V G W TOTAL]" and its rows) and its "#" lines, for --tighten.
bool readLibrary(std::istream& in, std::vector<Problem>& keys, std::vector<std::vector<Mask>>& wheels,
                 std::string& comments) {
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line[0] == '#') comments += line + '\n';
        if (line.empty() || line[0] != '[') continue;
        std::istringstream head(line.substr(1));
        Problem q{};
        std::size_t total = 0;
        if (!(head >> q.k >> q.v >> q.g >> q.w >> total)) return false;
        std::vector<Mask> rows;
        while (rows.size() < total && std::getline(in, line)) {
            Mask row = 0;
            std::istringstream cells(line);
            for (std::string cell; std::getline(cells, cell, ',');) row |= Mask(1) << (std::atoi(cell.c_str()) - 1);
            rows.push_back(row);
        }
        if (rows.size() != total) return false;
        keys.push_back(q);
        wheels.push_back(rows);
    }
    return true;
}

int usage() {
    std::cerr << "usage: wheelgen --pick K --group V --guarantee G --win W [--seed S] [--seconds T]\n"
                 "       wheelgen --keys FILE [--seconds T] [--jobs N]\n"
                 "       wheelgen --tighten LIBRARY\n"
                 "       wheelgen --steiner-5-6-12\n";
    return 2;
}

bool valid(const Problem& p) {
    return p.k >= 1 && p.v <= 30 && p.k < p.v && p.g >= 1 && p.g <= p.w && p.w <= p.v && p.g <= p.k;
}

}  // namespace

int main(int argc, char** argv) {
    Problem p{0, 0, 0, 0};
    std::uint64_t seed = 1;
    double seconds = 10;
    int jobs = 1;
    std::string keys;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto num = [&]() -> long { return i + 1 < argc ? std::atol(argv[++i]) : -1; };
        if (a == "--pick") p.k = int(num());
        else if (a == "--group") p.v = int(num());
        else if (a == "--guarantee") p.g = int(num());
        else if (a == "--win") p.w = int(num());
        else if (a == "--seed") seed = std::uint64_t(num());
        else if (a == "--seconds") seconds = i + 1 < argc ? std::atof(argv[++i]) : 0;
        else if (a == "--jobs") jobs = int(num());
        else if (a == "--keys" && i + 1 < argc) keys = argv[++i];
        else if (a == "--tighten" && i + 1 < argc) {
            std::ifstream in(argv[++i]);
            std::vector<Problem> keys;
            std::vector<std::vector<Mask>> wheels;
            std::string comments;
            if (!in || !readLibrary(in, keys, wheels, comments)) {
                std::cerr << "cannot read the library " << argv[i] << "\n";
                return 1;
            }
            takeStrongerWheels(keys, wheels);
            std::cout << comments;
            for (std::size_t j = 0; j < keys.size(); ++j) std::cout << format(keys[j], wheels[j]);
            return 0;
        } else if (a == "--steiner-5-6-12") {
            std::cout << format({6, 12, 5, 5}, steiner5612());
            return 0;
        } else return usage();
    }
    if (!keys.empty()) {
        std::ifstream in(keys);
        std::vector<Problem> todo;
        std::string line;
        while (std::getline(in, line)) {
            if (line.empty() || line[0] == '#') continue;
            std::istringstream f(line);
            Problem q{};
            if (!(f >> q.k >> q.v >> q.g >> q.w) || !valid(q)) continue;
            if (!(f >> q.seconds)) q.seconds = seconds;
            todo.push_back(q);
        }
        std::vector<std::vector<Mask>> results(todo.size());
        std::atomic<std::size_t> next{0};
        std::vector<std::thread> pool;
        for (int j = 0; j < std::max(1, jobs); ++j)
            pool.emplace_back([&] {
                for (std::size_t i; (i = next++) < todo.size();) {
                    std::size_t greedySize = 0;
                    const Problem& q = todo[i];
                    // The Steiner system is optimal and known; annealing does not find it.
                    auto rows = q.k == 6 && q.v == 12 && q.g == 5 && q.w == 5 ? steiner5612()
                                                                          : solve(q, seed + i, q.seconds, &greedySize);
                    if (!rows.empty() && rows.size() <= MaxRows) results[i] = rows;
                    std::fprintf(stderr, "%d %d %d %d: greedy %zu, final %zu\n", todo[i].k, todo[i].v, todo[i].g,
                                 todo[i].w, greedySize, rows.size());
                }
            });
        for (auto& t : pool) t.join();
        takeStrongerWheels(todo, results);
        for (std::size_t i = 0; i < todo.size(); ++i)
            if (!results[i].empty()) std::cout << format(todo[i], results[i]);
        return 0;
    }
    if (!valid(p)) return usage();
    std::size_t greedySize = 0;
    auto rows = solve(p, seed, seconds, &greedySize);
    std::fprintf(stderr, "greedy %zu, final %zu\n", greedySize, rows.size());
    if (rows.empty()) return 1;
    std::cout << format(p, rows);
    return 0;
}
