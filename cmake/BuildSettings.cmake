# Settings of the build. Each is a cache variable so a release build can set
# the real values on the command line; the defaults are placeholders of ours.
set(VZ_HOST_ACTIVITY_CLASS "org/vizedavere/game/AppActivity" CACHE STRING
    "Slash-separated class path of the host activity class")
set(VZ_FEEDBACK_CLASS "org/vizedavere/game/Feedback" CACHE STRING
    "Slash-separated class path of the host's feedback class")
set(VZ_ADMOB_APP_ID "ca-app-pub-0000000000000000~0000000000" CACHE STRING "AdMob app id")
set(VZ_ADMOB_UNIT_1 "ca-app-pub-0000000000000000/0000000001" CACHE STRING "AdMob ad unit 1")
set(VZ_ADMOB_UNIT_2 "ca-app-pub-0000000000000000/0000000002" CACHE STRING "AdMob ad unit 2")
set(VZ_ADMOB_UNIT_3 "ca-app-pub-0000000000000000/0000000003" CACHE STRING "AdMob ad unit 3")
set(VZ_PROMO_BASE_URL "http://127.0.0.1:8765/" CACHE STRING
    "Base address of the promotion web service")
option(VZ_PARENTS_GATE
    "Ask for a grown-up before any link out (off for a host that gates links itself)" ON)
