namespace vz_runner_placeholder {}
