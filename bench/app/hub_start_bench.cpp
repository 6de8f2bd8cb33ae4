// A return to the app with a stored credential: from exec of `zorvana --headless --automation` on
// a device that has signed in before, through the automatic sign-in, the presence writes, the
// version gate and the profile load, to the player's profile on screen on the return-from-game
// path. The device is prepared once (a registered account); every run starts the same device.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;

// One run of the app under automation, one JSON line out for each line in.
class App {
 public:
  App(const std::string& dataDir, const std::string& configDir) {
    int in[2], out[2];
    if (pipe(in) != 0 || pipe(out) != 0) std::abort();
    pid_ = fork();
    if (pid_ == 0) {
      dup2(in[0], 0);
      dup2(out[1], 1);
      // Our ends of the pipes: kept open here, the app would never see its input end.
      close(in[1]);
      close(out[0]);
      int devnull = open("/dev/null", O_WRONLY);
      dup2(devnull, 2);
      setenv("XDG_CONFIG_HOME", configDir.c_str(), 1);
      setenv("SDL_AUDIODRIVER", "dummy", 1);
      execl(ZV_APP_PATH, ZV_APP_PATH, "--headless", "--automation", "--data-dir", dataDir.c_str(), "--lang", "en",
            "--clock", "2026-12-23T12:00:00Z", nullptr);
      _exit(127);
    }
    close(in[0]);
    close(out[1]);
    to_ = in[1];
    from_ = out[0];
  }
  ~App() {
    close(to_);
    close(from_);
    waitpid(pid_, nullptr, 0);
  }

  json send(const json& command) {
    const std::string line = command.dump() + "\n";
    if (write(to_, line.data(), line.size()) < 0) return json();
    std::string reply;
    char c;
    while (read(from_, &c, 1) == 1 && c != '\n') reply += c;
    return json::parse(reply, nullptr, false);
  }
  bool active(const std::string& path) { return send({{"cmd", "get"}, {"path", path}}).value("activeInHierarchy", false); }
  std::string text(const std::string& path) { return send({{"cmd", "get"}, {"path", path}}).value("text", ""); }

  // Frames for a while, so the writes still on their way land before the app is ended.
  void settle() {
    for (int i = 0; i < 100; ++i) {
      send({{"cmd", "frames"}, {"n", 1}});
      usleep(2000);
    }
  }

  // Frames one at a time until the profile load has put the player's profile up.
  bool waitForProfile(int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
      send({{"cmd", "frames"}, {"n", 1}});
      if (!active("//yukleniyor") && !active("//Profile_panel") && text("//bio_profil") == "online") return true;
    }
    return false;
  }

 private:
  pid_t pid_ = -1;
  int to_ = -1, from_ = -1;
};

void BM_StartWithStoredCredentialToProfile(benchmark::State& state) {
  std::string dir = (std::filesystem::temp_directory_path() / "zorvana-hub-bench-XXXXXX").string();
  if (!mkdtemp(dir.data())) {
    state.SkipWithError("mkdtemp failed");
    return;
  }
  const std::string data = dir + "/device", config = dir + "/config";
  {
    App first(data, config);
    first.send({{"cmd", "ads"}, {"fill", false}});
    first.send({{"cmd", "type"}, {"path", "//email_"}, {"text", "bench@example.com"}});
    first.send({{"cmd", "type"}, {"path", "//password_"}, {"text", "secret1"}});
    first.send({{"cmd", "click"}, {"path", "//signup_bt"}});
    if (!first.waitForProfile(100000)) state.SkipWithError("the registration did not reach the profile");
    first.settle();
  }
  for (auto _ : state) {
    state.PauseTiming();
    {
      // The device comes back from a game: the start ends on the return-from-game path.
      App prepare(data, config);
      prepare.waitForProfile(100000);
      prepare.settle();
      prepare.send({{"cmd", "setPref"}, {"key", "from_games"}, {"int", 1}});
      prepare.send({{"cmd", "quit"}});
    }
    state.ResumeTiming();
    App app(data, config);
    if (!app.waitForProfile(100000)) state.SkipWithError("the start did not reach the profile");
    state.PauseTiming();
    if (app.send({{"cmd", "pref"}, {"key", "from_games"}}).value("int", -1) != 0)
      state.SkipWithError("the start did not take the return-from-game path");
    app.settle();
    app.send({{"cmd", "quit"}});
    state.ResumeTiming();
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_StartWithStoredCredentialToProfile)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();

}  // namespace
