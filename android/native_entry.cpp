namespace vz_android_placeholder {}
