// Runs the programs and the bare window side by side and prints one table of ratios.
//   bench_runner <bare window> <name>=<program>@<working folder> ...
// Start-up: process start to the first painted main window, and peak resident memory, median
// of 11 runs each, alternating program and reference. Idle: CPU used over 10 s, and the ticks
// a 20 ms timer delivered per second, for the programs that have such a timer.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <vector>

namespace {
struct Program {
    std::string name, exe, dir;
};

struct Run {
    double wallMs = 0, cpuMs = 0;
    long maxRssKb = 0;
    std::string out;
};

double nowMs()
{
    timespec t {};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

Run runOnce(const Program& p, const char* env, const char* value)
{
    int pipefd[2];
    if (pipe(pipefd) != 0)
        std::exit(1);
    const double start = nowMs();
    const pid_t pid = fork();
    if (pid == 0) {
        close(pipefd[0]);
        dup2(pipefd[1], 1);
        const int devnull = open("/dev/null", O_WRONLY);
        dup2(devnull, 2);
        if (chdir(p.dir.c_str()) != 0)
            _exit(127);
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        setenv(env, value, 1);
        execl(p.exe.c_str(), p.exe.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(pipefd[1]);
    Run r;
    char buf[4096];
    ssize_t got;
    while ((got = read(pipefd[0], buf, sizeof buf)) > 0)
        r.out.append(buf, static_cast<size_t>(got));
    close(pipefd[0]);
    int status = 0;
    rusage use {};
    wait4(pid, &status, 0, &use);
    r.wallMs = nowMs() - start;
    r.cpuMs = use.ru_utime.tv_sec * 1000.0 + use.ru_utime.tv_usec / 1000.0 + use.ru_stime.tv_sec * 1000.0 +
              use.ru_stime.tv_usec / 1000.0;
    r.maxRssKb = use.ru_maxrss;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        std::fprintf(stderr, "warning: %s ended with status %d\n", p.name.c_str(), status);
    return r;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

long ticksOf(const std::string& out)
{
    const auto at = out.find("ticks interval=20 count=");
    return at == std::string::npos ? 0 : std::atol(out.c_str() + at + std::strlen("ticks interval=20 count="));
}
} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: bench_runner <bare window> name=program@folder ...\n");
        return 2;
    }
    char resolved[4096];
    const Program bare {"bare window", realpath(argv[1], resolved) ? resolved : argv[1], "/tmp"};
    std::vector<Program> programs;
    for (int i = 2; i < argc; ++i) {
        const std::string a = argv[i];
        const auto eq = a.find('='), at = a.find('@');
        programs.push_back({a.substr(0, eq), a.substr(eq + 1, at - eq - 1), a.substr(at + 1)});
    }
    const int runs = 11;
    std::printf("%-12s %12s %12s %8s %12s %12s %8s\n", "start-up", "time ms", "bare ms", "ratio", "peak KB", "bare KB",
                "ratio");
    for (const auto& p : programs) {
        std::vector<double> t, tb, m, mb;
        for (int i = 0; i < runs; ++i) {
            const Run r = runOnce(p, "CLASSROOM_BENCH_FIRST_PAINT", "1");
            const Run b = runOnce(bare, "CLASSROOM_BENCH_FIRST_PAINT", "1");
            t.push_back(r.wallMs);
            tb.push_back(b.wallMs);
            m.push_back(static_cast<double>(r.maxRssKb));
            mb.push_back(static_cast<double>(b.maxRssKb));
        }
        std::printf("%-12s %12.1f %12.1f %8.2f %12.0f %12.0f %8.2f\n", p.name.c_str(), median(t), median(tb),
                    median(t) / median(tb), median(m), median(mb), median(m) / median(mb));
    }
    std::printf("\n%-12s %12s %12s %12s %14s\n", "idle 10 s", "CPU ms", "bare CPU ms", "% of a core", "20 ms ticks/s");
    const Run b = runOnce(bare, "CLASSROOM_BENCH_RUN_MS", "10000");
    for (const auto& p : programs) {
        if (p.name != "sumbo" && p.name != "dahz")
            continue;
        const Run r = runOnce(p, "CLASSROOM_BENCH_RUN_MS", "10000");
        // CPU of the 10 s alone: the start-up run's CPU is taken off.
        const Run s = runOnce(p, "CLASSROOM_BENCH_FIRST_PAINT", "1");
        const double idle = std::max(0.0, r.cpuMs - s.cpuMs);
        std::printf("%-12s %12.1f %12.1f %12.2f %14.2f\n", p.name.c_str(), r.cpuMs, b.cpuMs, idle / 100.0,
                    ticksOf(r.out) / 10.0);
        std::fflush(stdout);
    }
    return 0;
}
