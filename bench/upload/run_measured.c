/* Runs a program and reports what it cost on a given file descriptor, as one line: wall
 * seconds, CPU seconds (user and system) and peak resident KiB.
 *
 *   run_measured FD PROGRAM [ARGS...]
 *
 * Linux counts the peak memory of the process a program was started from into the program's
 * own peak, so a large benchmark cannot measure a child directly; started from this small
 * process, the figure is the program's own. Its exit status is passed on. */

#define _GNU_SOURCE
#include <stdio.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static double seconds(struct timeval t) {
    return (double)t.tv_sec + (double)t.tv_usec / 1e6;
}

int main(int argc, char** argv) {
    if (argc < 3) {
        fprintf(stderr, "usage: run_measured FD PROGRAM [ARGS...]\n");
        return 2;
    }
    const int report = atoi(argv[1]);
    struct timespec start;
    struct timespec end;
    clock_gettime(CLOCK_MONOTONIC, &start);
    const pid_t pid = fork();
    if (pid < 0) return 127;
    if (pid == 0) {
        close(report);
        execvp(argv[2], argv + 2);
        _exit(127);
    }
    int status = 0;
    struct rusage usage;
    if (wait4(pid, &status, 0, &usage) != pid) return 127;
    clock_gettime(CLOCK_MONOTONIC, &end);
    const double wall =
        (double)(end.tv_sec - start.tv_sec) + (double)(end.tv_nsec - start.tv_nsec) / 1e9;
    dprintf(report, "%.6f %.6f %ld\n", wall, seconds(usage.ru_utime) + seconds(usage.ru_stime),
            usage.ru_maxrss);
    close(report);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 127;
}
