// Cold start of `zorvana --headless --automation`: from exec to the first reply, on a fresh data
// folder each time (a first start on a new device, the slowest case).
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

void BM_ColdStartToFirstReply(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    std::string dir = (std::filesystem::temp_directory_path() / "zorvana-bench-XXXXXX").string();
    if (!mkdtemp(dir.data())) state.SkipWithError("mkdtemp failed");
    int in[2], out[2];
    if (pipe(in) != 0 || pipe(out) != 0) state.SkipWithError("pipe failed");
    state.ResumeTiming();

    pid_t pid = fork();
    if (pid == 0) {
      dup2(in[0], 0);
      dup2(out[1], 1);
      // Without closing its copy of the input's write end the app would never see end of input.
      close(in[1]);
      close(out[0]);
      int devnull = open("/dev/null", O_WRONLY);
      dup2(devnull, 2);
      setenv("XDG_CONFIG_HOME", (dir + "/.config").c_str(), 1);
      setenv("SDL_AUDIODRIVER", "dummy", 1);
      execl(ZV_APP_PATH, ZV_APP_PATH, "--headless", "--automation", "--data-dir", dir.c_str(), nullptr);
      _exit(127);
    }
    close(in[0]);
    close(out[1]);
    const char cmd[] = "{\"cmd\":\"state\"}\n";
    if (write(in[1], cmd, sizeof cmd - 1) < 0) state.SkipWithError("write failed");
    char c;
    while (read(out[0], &c, 1) == 1 && c != '\n') {
    }

    state.PauseTiming();
    close(in[1]);
    close(out[0]);
    waitpid(pid, nullptr, 0);
    std::filesystem::remove_all(dir);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ColdStartToFirstReply)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
