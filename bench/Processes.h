#pragma once
// Child processes timed from spawn to exit, the CPU they run on, and this process's memory and
// the page cache.

#include <string>
#include <vector>

struct ProcessRun {
    double ms = 0;   // spawn to exit, wall clock
    int status = -1; // exit status; -1 when it did not exit by itself
    std::string out;
    std::string err;
};

// Runs argv[0] (searched in PATH) with this process's environment plus the "NAME=value"
// entries of env, standard input from stdinPath (empty: /dev/null). A child still running
// after timeoutSeconds is killed: a dialog nobody answers must not hang the bench.
ProcessRun runProcess(const std::vector<std::string>& argv, const std::vector<std::string>& env = {},
                      const std::string& stdinPath = {}, int timeoutSeconds = 300);

// The named line of /proc/self/status ("VmHWM", "VmRSS") in KiB; -1 when missing.
long statusKiB(const char* field);
// Lowers the peak resident size to the current one; false when not permitted.
bool resetPeakResident();
// Writes dirty pages out and drops the page cache; false when not permitted (not root).
bool dropPageCache();

// The CPUs this process may run on, ascending.
std::vector<int> allowedCpus();
// Those CPUs as a list in the kernel's form ("0-3,6").
std::string cpuList(const std::vector<int>& cpus);
// The CPU the calling thread runs on at this moment; -1 when unknown.
int currentCpu();
// Pins every thread of this process to the one CPU. Threads and processes started afterwards
// inherit it: runProcess's children run there too. False when the system refuses.
bool pinToCpu(int cpu);
