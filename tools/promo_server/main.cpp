// A small stand-in for the maker's promotion web service, for playing the
// game's online features locally. It serves, on 127.0.0.1 only, the three
// documents and the pictures of a content folder:
//
//   GET /webservice/api/banner/18      <root>/banner.json
//   GET /webservice/api/moregames/18   <root>/moregame.json
//   GET /webservice/api/singlegame/18  <root>/singlegame.json
//   GET /pictures/NAME.png             <root>/pictures/NAME.png
//
// "{{base}}" in a document becomes the server's own address, so the picture
// addresses in it point back here. Picture names are plain file names
// (letters, digits, '_', '-', '.'; no "..").
//
//   promo_server [--port N] [--root DIR]
#include <httplib.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace {

struct Route {
  const char* path;
  const char* file;
};
constexpr Route kDocuments[] = {
    {"/webservice/api/banner/18", "banner.json"},
    {"/webservice/api/moregames/18", "moregame.json"},
    {"/webservice/api/singlegame/18", "singlegame.json"},
};

httplib::Server* running = nullptr;

bool readWhole(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  out = s.str();
  return true;
}

void replaceAll(std::string& text, const std::string& from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

bool isPlainFileName(const std::string& name) {
  if (name.empty() || name.find("..") != std::string::npos) return false;
  for (char c : name)
    if (!(isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.')) return false;
  return true;
}

int usage() {
  std::fprintf(stderr, "usage: promo_server [--port N] [--root DIR]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  int port = 8765;
  std::string root = PROMO_CONTENT_DIR;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--port" && i + 1 < argc) {
      port = std::atoi(argv[++i]);
      if (port <= 0 || port > 65535) return usage();
    } else if (arg == "--root" && i + 1 < argc) {
      root = argv[++i];
    } else {
      return usage();
    }
  }
  const std::string base = "http://127.0.0.1:" + std::to_string(port);

  httplib::Server server;
  for (const auto& route : kDocuments) {
    std::string file = root + "/" + route.file;
    server.Get(route.path, [file, base](const httplib::Request&, httplib::Response& res) {
      std::string body;
      if (!readWhole(file, body)) {
        res.status = 404;
        return;
      }
      replaceAll(body, "{{base}}", base);
      res.set_content(body, "application/json");
    });
  }
  server.Get(R"(/pictures/([^/]+))", [root](const httplib::Request& req, httplib::Response& res) {
    std::string name = req.matches[1];
    std::string body;
    if (!isPlainFileName(name) || !readWhole(root + "/pictures/" + name, body)) {
      res.status = 404;
      return;
    }
    res.set_content(body, "image/png");
  });
  server.set_logger([](const httplib::Request& req, const httplib::Response& res) {
    std::printf("promo_server: %d %s\n", res.status, req.path.c_str());
    std::fflush(stdout);
  });

  running = &server;
  std::signal(SIGINT, [](int) { running->stop(); });
  std::signal(SIGTERM, [](int) { running->stop(); });
  std::printf("promo_server: serving %s at %s/\n", root.c_str(), base.c_str());
  std::fflush(stdout);
  if (!server.listen("127.0.0.1", port)) {
    std::fprintf(stderr, "promo_server: cannot listen on 127.0.0.1:%d\n", port);
    return 1;
  }
  return 0;
}
