# The settings a store build must be given: the promotion web service's base
# address and the four AdMob identifiers. They have no default in a release
# build, so none can ship by mistake; a debug or desktop build keeps the
# loopback service and the zero identifiers of ours.

# The settings checked, with what a value must look like.
set(VZ_RELEASE_SETTINGS VZ_PROMO_BASE_URL VZ_ADMOB_APP_ID VZ_ADMOB_UNIT_1 VZ_ADMOB_UNIT_2
                        VZ_ADMOB_UNIT_3)
# AdMob's app id: the publisher prefix, 16 digits, "~", 10 digits; an ad unit:
# the same with "/".
set(VZ_ADMOB_APP_ID_FORM "^ca-app-pub-[0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9]~[0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9]$")
string(REPLACE "~" "/" VZ_ADMOB_UNIT_FORM "${VZ_ADMOB_APP_ID_FORM}")

# Appends to `out_var` one line for each reason `value` cannot be the
# setting `name` of a release build.
function(vz_release_setting_problems name value out_var)
  set(problems ${${out_var}})
  if("${value}" STREQUAL "")
    list(APPEND problems "${name} is not set")
  elseif(name STREQUAL "VZ_PROMO_BASE_URL")
    string(TOLOWER "${value}" url)
    if(NOT url MATCHES "^https://([^/:@?#]+)(:[0-9]+)?/([^ \"\\\\]*)$")
      list(APPEND problems "${name} '${value}' is not an https:// address ending its host with '/'")
    else()
      set(host "${CMAKE_MATCH_1}")
      if(host MATCHES "^(localhost|localhost\\.|.*\\.localhost|127\\.[0-9.]+|0\\.0\\.0\\.0|0|\\[.*\\])$")
        list(APPEND problems "${name} '${value}' points at the device itself")
      elseif(host MATCHES "(^|\\.)(example\\.(com|org|net)|invalid|test)$")
        list(APPEND problems "${name} '${value}' is a placeholder address")
      endif()
    endif()
  else()
    if(name STREQUAL "VZ_ADMOB_APP_ID")
      set(form "${VZ_ADMOB_APP_ID_FORM}")
    else()
      set(form "${VZ_ADMOB_UNIT_FORM}")
    endif()
    if(NOT value MATCHES "${form}")
      list(APPEND problems "${name} '${value}' is not an AdMob identifier")
    elseif(value MATCHES "^ca-app-pub-0000000000000000[~/]" OR value MATCHES "^ca-app-pub-3940256099942544[~/]")
      # Ours, or the network's published test identifiers.
      list(APPEND problems "${name} '${value}' is a placeholder identifier")
    endif()
  endif()
  set(${out_var} ${problems} PARENT_SCOPE)
endfunction()

# Stops the configure step, naming every setting that is missing or wrong.
function(vz_check_release_settings)
  set(problems)
  foreach(name ${VZ_RELEASE_SETTINGS})
    vz_release_setting_problems(${name} "${${name}}" problems)
  endforeach()
  if(problems)
    list(JOIN problems "\n  " text)
    message(FATAL_ERROR "A release build needs its real settings:\n  ${text}\n"
      "Give them on the command line (-DVZ_PROMO_BASE_URL=https://.../ "
      "-DVZ_ADMOB_APP_ID=... -DVZ_ADMOB_UNIT_1..3=...), or from Gradle "
      "(-PvzPromoBaseUrl=... -PvzAdmobAppId=... -PvzAdmobUnit1..3=...).")
  endif()
endfunction()
