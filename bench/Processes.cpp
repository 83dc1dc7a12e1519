/*
 * Runs child processes and reads this process's state from /proc. runProcess spawns a child with
 * its standard output and error on two pipes. It drains both through poll until each reaches end
 * of file or the deadline passes, then reaps the child and records the wall time from just before
 * the spawn. The remaining functions read a /proc/self/status line, write /proc control files, and
 * read or set CPU affinity. pinToCpu sets the affinity for the calling thread and then for each
 * thread listed in /proc/self/task, and confirms the result through allowedCpus.
 */
#include "Processes.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <sched.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// Keeps each inherited entry whose name matches no name in extra, then appends extra in its given
// order. With extra {"HOME=/x"}, the inherited HOME is dropped and HOME=/x comes last. An entry
// without '=' takes its whole text as its name.
std::vector<std::string> mergedEnvironment(const std::vector<std::string>& extra) {
    auto nameOf = [](const std::string& entry) { return entry.substr(0, entry.find('=')); };
    std::vector<std::string> merged;
    for (char** e = environ; *e; ++e) {
        const std::string entry(*e);
        bool overridden = false;
        for (const std::string& x : extra)
            overridden = overridden || nameOf(x) == nameOf(entry);
        if (!overridden)
            merged.push_back(entry);
    }
    merged.insert(merged.end(), extra.begin(), extra.end());
    return merged;
}

// The pointers point into the strings' own buffers and end with the null that exec expects, so
// strings must stay alive and unresized while they are used.
std::vector<char*> pointers(std::vector<std::string>& strings) {
    std::vector<char*> p;
    for (std::string& s : strings)
        p.push_back(s.data());
    p.push_back(nullptr);
    return p;
}

bool writeProcFile(const char* path, const char* text) {
    std::ofstream f(path);
    return f && (f << text) && f.flush();
}

} // namespace

ProcessRun runProcess(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                      const std::string& stdinPath, int timeoutSeconds) {
    ProcessRun run;
    int outPipe[2], errPipe[2];
    // The pipes are close-on-exec, so the child keeps only the copies that dup2 places at 1 and 2.
    // No stray write end is left to hold off end of file.
    if (pipe2(outPipe, O_CLOEXEC) != 0 || pipe2(errPipe, O_CLOEXEC) != 0) {
        run.err = std::strerror(errno);
        return run;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, stdinPath.empty() ? "/dev/null" : stdinPath.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, outPipe[1], 1);
    posix_spawn_file_actions_adddup2(&actions, errPipe[1], 2);
    std::vector<std::string> args = argv;
    std::vector<std::string> environment = mergedEnvironment(env);
    const std::vector<char*> argp = pointers(args);
    const std::vector<char*> envp = pointers(environment);

    const auto start = std::chrono::steady_clock::now();
    pid_t pid = -1;
    const int spawned = posix_spawnp(&pid, argp[0], &actions, nullptr, argp.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // The parent's write ends must close here, or neither read would ever return 0 and the loop
    // would run until the deadline.
    close(outPipe[1]);
    close(errPipe[1]);
    if (spawned != 0) {
        close(outPipe[0]);
        close(errPipe[0]);
        run.err = argv[0] + ": " + std::strerror(spawned);
        return run;
    }

    // The deadline counts from before the spawn, as run.ms does.
    const auto deadline = start + std::chrono::seconds(timeoutSeconds);
    pollfd fds[2] = {{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}};
    std::string* sinks[2] = {&run.out, &run.err};
    int open = 2;
    bool killed = false;
    while (open > 0) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            kill(pid, SIGKILL);
            killed = true;
            break;
        }
        // An interrupted poll goes round again, and the time left is recomputed from the deadline.
        if (poll(fds, 2, int(left.count())) < 0 && errno != EINTR)
            break;
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR)))
                continue;
            char buffer[4096];
            const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                sinks[i]->append(buffer, size_t(n));
            } else if (n == 0 || errno != EINTR) {
                close(fds[i].fd);
                fds[i].fd = -1;
                --open;
            }
        }
    }
    int waitStatus = 0;
    // This also reaps a killed child. run.ms therefore includes the time between end of file and
    // exit.
    waitpid(pid, &waitStatus, 0);
    run.ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    for (const pollfd& f : fds)
        if (f.fd >= 0)
            close(f.fd);
    // After a kill, or an exit by signal, status stays -1.
    if (killed)
        run.err += "\n(killed after " + std::to_string(timeoutSeconds) + " s)";
    else if (WIFEXITED(waitStatus))
        run.status = WEXITSTATUS(waitStatus);
    return run;
}

// rfind at position 0 tests for a prefix. The colon in the prefix keeps "VmRSS" from matching a
// longer name. For "VmHWM:    1234 kB", stol skips the spaces and stops at " kB", which gives
// 1234.
long statusKiB(const char* field) {
    std::ifstream status("/proc/self/status");
    const std::string prefix = std::string(field) + ":";
    for (std::string line; std::getline(status, line);)
        if (line.rfind(prefix, 0) == 0)
            return std::stol(line.substr(prefix.size()));
    return -1;
}

// Writing "5" to clear_refs resets the peak resident size to the current one.
bool resetPeakResident() { return writeProcFile("/proc/self/clear_refs", "5"); }

bool dropPageCache() {
    sync();
    // Only clean pages can be dropped, so sync runs first. Writing "3" drops the page cache
    // together with reclaimable dentries and inodes.
    return writeProcFile("/proc/sys/vm/drop_caches", "3");
}

std::vector<int> allowedCpus() {
    cpu_set_t set;
    CPU_ZERO(&set);
    std::vector<int> cpus;
    if (sched_getaffinity(0, sizeof set, &set) == 0)
        for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
            if (CPU_ISSET(cpu, &set))
                cpus.push_back(cpu);
    return cpus;
}

// Expects ascending input and collapses runs of consecutive CPUs. For {0,1,2,3,6}, the first pass
// ends at index 3 and writes "0-3", and the next writes ",6", giving "0-3,6". Empty input gives
// "".
std::string cpuList(const std::vector<int>& cpus) {
    std::string list;
    for (size_t i = 0; i < cpus.size();) {
        size_t last = i;
        while (last + 1 < cpus.size() && cpus[last + 1] == cpus[last] + 1)
            ++last;
        if (!list.empty())
            list += ',';
        list += std::to_string(cpus[i]);
        if (last > i) {
            list += '-';
            list += std::to_string(cpus[last]);
        }
        i = last + 1;
    }
    return list;
}

int currentCpu() { return sched_getcpu(); }

bool pinToCpu(int cpu) {
    // This bound keeps CPU_SET inside the set.
    if (cpu < 0 || cpu >= CPU_SETSIZE)
        return false;
    cpu_set_t set;
    CPU_ZERO(&set);
    CPU_SET(cpu, &set);
    // An affinity belongs to a thread: every thread the process has now, this one first.
    if (sched_setaffinity(0, sizeof set, &set) != 0)
        return false;
    bool all = true;
    if (DIR* tasks = opendir("/proc/self/task")) {
        // Each entry other than "." and ".." is a thread id.
        while (const dirent* task = readdir(tasks))
            if (task->d_name[0] != '.' && sched_setaffinity(pid_t(std::atoi(task->d_name)), sizeof set, &set) != 0)
                all = all && errno == ESRCH; // a thread that has just ended needs no pinning
        closedir(tasks);
    }
    // Reads back the calling thread's affinity and reports true only when it is exactly the one
    // CPU.
    return all && allowedCpus() == std::vector<int>{cpu};
}
