#include "engine/platform/application.h"

namespace vz {
namespace {

// The process-wide owner of the one application object.
std::unique_ptr<Application>& holder() {
  static std::unique_ptr<Application> app;
  return app;
}

}  // namespace

Application::~Application() = default;

Application* Application::instance() { return holder().get(); }

void Application::replaceInstance(std::unique_ptr<Application> app) {
  // The earlier object is destroyed before the new one takes its place, so
  // its destructor never sees itself replaced half-way.
  holder().reset();
  holder() = std::move(app);
}

void Application::destroyInstance() { holder().reset(); }

}  // namespace vz
