# The release build refuses missing, loopback, plain-http and placeholder
# settings, and takes real ones. Run as
#   cmake -DSOURCE_DIR=... -DWORK_DIR=... -P release_settings_check.cmake
# First each value on its own through the check, then whole configure runs
# of the project as a release build.
cmake_minimum_required(VERSION 3.25)
include(${SOURCE_DIR}/cmake/ReleaseSettings.cmake)

set(good_url "https://promo.vizedavere.org/api/")
set(good_app "ca-app-pub-1234567890123456~1234567890")
set(good_unit "ca-app-pub-1234567890123456/1234567890")
# setting | value | what the refusal says ("" = taken)
set(cases
  "VZ_PROMO_BASE_URL|${good_url}|"
  "VZ_PROMO_BASE_URL|https://promo.vizedavere.org:8443/|"
  "VZ_PROMO_BASE_URL||is not set"
  "VZ_PROMO_BASE_URL|http://127.0.0.1:8765/|not an https://"
  "VZ_PROMO_BASE_URL|http://promo.vizedavere.org/|not an https://"
  "VZ_PROMO_BASE_URL|https://127.0.0.1:8765/|the device itself"
  "VZ_PROMO_BASE_URL|https://127.1.2.3/|the device itself"
  "VZ_PROMO_BASE_URL|https://LOCALHOST/|the device itself"
  "VZ_PROMO_BASE_URL|https://0.0.0.0/|the device itself"
  "VZ_PROMO_BASE_URL|https://[::1]/|not an https://"
  "VZ_PROMO_BASE_URL|https://api.example.com/|placeholder"
  "VZ_PROMO_BASE_URL|https://promo.vizedavere.org|not an https://"
  "VZ_PROMO_BASE_URL|https://user@promo.vizedavere.org/|not an https://"
  "VZ_PROMO_BASE_URL|https://promo.vizedavere.org/a\"b|not an https://"
  "VZ_ADMOB_APP_ID|${good_app}|"
  "VZ_ADMOB_APP_ID||is not set"
  "VZ_ADMOB_APP_ID|ca-app-pub-0000000000000000~0000000000|placeholder"
  "VZ_ADMOB_APP_ID|ca-app-pub-3940256099942544~3347511713|placeholder"
  "VZ_ADMOB_APP_ID|${good_unit}|not an AdMob identifier"
  "VZ_ADMOB_APP_ID|ca-app-pub-123~1234567890|not an AdMob identifier"
  "VZ_ADMOB_UNIT_1|${good_unit}|"
  "VZ_ADMOB_UNIT_2|ca-app-pub-0000000000000000/0000000002|placeholder"
  "VZ_ADMOB_UNIT_3|${good_app}|not an AdMob identifier")
set(failures 0)
foreach(case ${cases})
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 name)
  list(GET fields 1 value)
  list(GET fields 2 expected)
  set(problems)
  vz_release_setting_problems(${name} "${value}" problems)
  if(expected STREQUAL "")
    if(problems)
      message("FAILED: ${name}='${value}' was refused: ${problems}")
      math(EXPR failures "${failures} + 1")
    endif()
  elseif(NOT problems MATCHES "${expected}")
    message("FAILED: ${name}='${value}' gave '${problems}', not '${expected}'")
    math(EXPR failures "${failures} + 1")
  endif()
endforeach()

# Whole configure runs: nothing given, and the placeholders of a debug build
# given on purpose, both stop before anything is built, naming the settings.
set(placeholders
  -DVZ_PROMO_BASE_URL=http://127.0.0.1:8765/
  -DVZ_ADMOB_APP_ID=ca-app-pub-0000000000000000~0000000000
  -DVZ_ADMOB_UNIT_1=ca-app-pub-0000000000000000/0000000001
  -DVZ_ADMOB_UNIT_2=ca-app-pub-0000000000000000/0000000002
  -DVZ_ADMOB_UNIT_3=ca-app-pub-0000000000000000/0000000003)
foreach(run unset placeholders)
  set(dir ${WORK_DIR}/release-${run})
  file(REMOVE_RECURSE ${dir})
  set(args)
  if(run STREQUAL "placeholders")
    set(args ${placeholders})
  endif()
  execute_process(
    COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${dir} -DVZ_RELEASE=ON ${args}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  file(REMOVE_RECURSE ${dir})
  if(rc EQUAL 0)
    message("FAILED: a release configure with the settings ${run} went through")
    math(EXPR failures "${failures} + 1")
  elseif(NOT err MATCHES "A release build needs its real settings"
         OR NOT err MATCHES "VZ_PROMO_BASE_URL" OR NOT err MATCHES "VZ_ADMOB_UNIT_3")
    message("FAILED: the release configure with the settings ${run} said:\n${err}")
    math(EXPR failures "${failures} + 1")
  endif()
endforeach()

if(failures GREATER 0)
  message(FATAL_ERROR "${failures} release setting cases FAILED")
endif()
message("release settings check passed")
