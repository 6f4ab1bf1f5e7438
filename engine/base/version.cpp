namespace vz {
// Engine version string, shown by the runner's --version.
const char* engineVersion() { return "0.1"; }
}  // namespace vz
