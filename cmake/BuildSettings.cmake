# Settings of the build. Each is a cache variable so a release build can set
# the real values on the command line. A release build (VZ_RELEASE, the
# Android app's release type) has no defaults for the service address and the
# advertisement identifiers and refuses placeholders (ReleaseSettings.cmake);
# any other build gets placeholders of ours.
option(VZ_RELEASE "A build for the store: its service address and ad identifiers must be real" OFF)
include(${CMAKE_CURRENT_LIST_DIR}/ReleaseSettings.cmake)
set(VZ_HOST_ACTIVITY_CLASS "org/vizedavere/game/AppActivity" CACHE STRING
    "Slash-separated class path of the host activity class")
set(VZ_FEEDBACK_CLASS "org/vizedavere/game/Feedback" CACHE STRING
    "Slash-separated class path of the host's feedback class")
set(vz_placeholders
  VZ_ADMOB_APP_ID "ca-app-pub-0000000000000000~0000000000"
  VZ_ADMOB_UNIT_1 "ca-app-pub-0000000000000000/0000000001"
  VZ_ADMOB_UNIT_2 "ca-app-pub-0000000000000000/0000000002"
  VZ_ADMOB_UNIT_3 "ca-app-pub-0000000000000000/0000000003"
  VZ_PROMO_BASE_URL "http://127.0.0.1:8765/")
while(vz_placeholders)
  list(POP_FRONT vz_placeholders name placeholder)
  if(VZ_RELEASE)
    set(placeholder "")
  endif()
  set(${name} "${placeholder}" CACHE STRING "${name}: see cmake/ReleaseSettings.cmake")
endwhile()
if(VZ_RELEASE)
  vz_check_release_settings()
endif()
option(VZ_PARENTS_GATE
    "Ask for a grown-up before any link out (off for a host that gates links itself)" ON)
