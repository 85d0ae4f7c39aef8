# The Debian packages the project needs, by purpose. Sourced by run.sh and test.sh.
# qt6-declarative-dev only because Debian's Qt TextToSpeech header includes one of its headers.
VELLORA_BUILD_PACKAGES=(cmake make g++ pkg-config qt6-base-dev qt6-multimedia-dev qt6-speech-dev qt6-declarative-dev
  libpugixml-dev libgtest-dev libgmock-dev libbenchmark-dev libsqlite3-dev)
# Optional: the reader of a compiled help file (Vellora.chm). Without it the help window reads
# the shipped pages (help/); the tests install it so that the reader is built and tested.
VELLORA_HELP_PACKAGES=(libchm-dev)
VELLORA_RUN_PACKAGES=(fonts-noto-cjk fonts-liberation2 gstreamer1.0-plugins-base gstreamer1.0-plugins-good
  libqt6multimedia6 libqt6texttospeech6 qt6-speech-flite-plugin libqt6printsupport6 qt6-image-formats-plugins
  libqt6sql6-sqlite libqt6sql6-psql qt6-translations-l10n)
# dpkg-dev and appstream: the Debian package's test (its library dependencies, its metainfo);
# poppler-utils: the printed sheet's test reads the PDF back; postgresql: the teacher's database
# is tested on a private server too (initdb, pg_ctl).
VELLORA_TEST_PACKAGES=(xvfb xauth pulseaudio pulseaudio-utils clang-format dpkg-dev appstream poppler-utils postgresql)
# The fuzz targets (tests/fuzz/run.sh): clang with libFuzzer and the sanitizer run-times.
VELLORA_FUZZ_PACKAGES=(clang libclang-rt-14-dev)
