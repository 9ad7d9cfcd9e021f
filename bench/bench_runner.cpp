// Runs the programs and the bare window side by side and prints one table of ratios.
//   bench_runner <bare window> <name>=<program>@<working folder> ...
// Start-up: process start to the first painted main window, and peak resident memory, median
// of 11 runs each, alternating program and references: the bare empty window, and the same
// window drawing one line of text (the first text drawn loads the fonts). Idle: CPU used over
// 10 s in the message loop, as the process itself counts it, and the ticks a 20 ms timer
// delivered per second, for the programs that have such a timer, against the bare window.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <vector>

namespace {
struct Program {
    std::string name, exe, dir, arg;
};

struct Run {
    double wallMs = 0;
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
        if (p.arg.empty())
            execl(p.exe.c_str(), p.exe.c_str(), static_cast<char*>(nullptr));
        else
            execl(p.exe.c_str(), p.exe.c_str(), p.arg.c_str(), static_cast<char*>(nullptr));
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

double valueAfter(const std::string& out, const char* key)
{
    const auto at = out.find(key);
    return at == std::string::npos ? -1 : std::atof(out.c_str() + at + std::strlen(key));
}

struct Sample {
    std::vector<double> ms, kb;
    void add(const Run& r)
    {
        ms.push_back(r.wallMs);
        kb.push_back(static_cast<double>(r.maxRssKb));
    }
};
} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: bench_runner <bare window> name=program@folder ...\n");
        return 2;
    }
    char resolved[4096];
    const std::string bareExe = realpath(argv[1], resolved) ? resolved : argv[1];
    const Program bare { "bare window", bareExe, "/tmp", "" };
    const Program text { "bare + text", bareExe, "/tmp", "text" };
    std::vector<Program> programs;
    for (int i = 2; i < argc; ++i) {
        const std::string a = argv[i];
        const auto eq = a.find('='), at = a.find('@');
        programs.push_back({ a.substr(0, eq), a.substr(eq + 1, at - eq - 1), a.substr(at + 1), "" });
    }
    const int runs = 11;
    std::printf("%-10s %8s %8s %6s %8s %6s   %8s %8s %6s %8s %6s\n", "start-up", "ms", "bare", "ratio", "+text",
        "ratio", "peak KB", "bare", "ratio", "+text", "ratio");
    for (const auto& p : programs) {
        Sample s, sb, st;
        for (int i = 0; i < runs; ++i) {
            s.add(runOnce(p, "CLASSROOM_BENCH_FIRST_PAINT", "1"));
            sb.add(runOnce(bare, "CLASSROOM_BENCH_FIRST_PAINT", "1"));
            st.add(runOnce(text, "CLASSROOM_BENCH_FIRST_PAINT", "1"));
        }
        const double t = median(s.ms), tb = median(sb.ms), tt = median(st.ms);
        const double m = median(s.kb), mb = median(sb.kb), mt = median(st.kb);
        std::printf("%-10s %8.1f %8.1f %6.2f %8.1f %6.2f   %8.0f %8.0f %6.2f %8.0f %6.2f\n", p.name.c_str(), t, tb,
            t / tb, tt, t / tt, m, mb, m / mb, mt, m / mt);
        std::fflush(stdout);
    }
    std::printf("target: each ratio <= 1.25\n");

    std::printf("\n%-10s %10s %12s %10s %14s\n", "idle 10 s", "CPU ms", "% of a core", "bare CPU", "20 ms ticks/s");
    const double bareCpu = valueAfter(runOnce(bare, "CLASSROOM_BENCH_RUN_MS", "10000").out, "cpu ms=");
    for (const auto& p : programs) {
        if (p.name != "sumbo" && p.name != "dahz")
            continue;
        const Run r = runOnce(p, "CLASSROOM_BENCH_RUN_MS", "10000");
        const double cpu = valueAfter(r.out, "cpu ms=");
        std::printf("%-10s %10.1f %12.2f %10.1f %14.2f\n", p.name.c_str(), cpu, cpu / 100.0, bareCpu,
            std::max(0.0, valueAfter(r.out, "ticks interval=20 count=")) / 10.0);
        std::fflush(stdout);
    }
    std::printf("target: under 1%% of a core; at least 49 ticks/s\n");
    return 0;
}
