#!/usr/bin/env bash
# Compiles the Windows build for syntax: every C++ source that the Windows build takes (the
# platform/windows side instead of the Linux, X11 and Wayland ones) and the moc output of every
# file with Q_OBJECT, with mingw-w64 for Windows, -std=c++20 -Wall -Wextra -Werror, against Qt's
# headers with the win32-g++ mkspec (Q_OS_WIN comes from the compiler). The resource file goes
# through windres. No Qt for Windows can be had here, so nothing is linked; a change that breaks
# the Windows build still fails here. Then a fault put into a copy of a Windows file must fail
# too, so a check that passes everything cannot pass for a good one.
#
# usage: scripts/check-windows-build.sh        (KMD_JOBS: parallel compilers, 6 by default)
set -euo pipefail
cd "$(dirname "$0")/.."

cxx=${KMD_MINGW_CXX:-x86_64-w64-mingw32-g++-posix}
windres=${KMD_MINGW_WINDRES:-x86_64-w64-mingw32-windres}
multiarch=$(gcc -print-multiarch 2>/dev/null || echo x86_64-linux-gnu)
qt_headers=${KMD_QT_HEADERS:-/usr/include/$multiarch/qt6}
mkspec=${KMD_QT_MKSPEC:-/usr/lib/$multiarch/qt6/mkspecs/win32-g++}
moc=${KMD_QT_MOC:-/usr/lib/qt6/libexec/moc}
jobs=${KMD_JOBS:-6}
for tool in "$cxx" "$windres" "$moc"; do
    command -v "$tool" >/dev/null || { echo "missing: $tool (Debian: g++-mingw-w64-x86-64-posix, qt6-base-dev-tools)"; exit 1; }
done
[ -d "$qt_headers/QtCore" ] && [ -f "$mkspec/qplatformdefs.h" ] || { echo "Qt headers or the win32-g++ mkspec are missing"; exit 1; }

work=$(mktemp -d /tmp/kmd-wincheck.XXXXXX)
trap 'rm -rf "$work"' EXIT

# As the Windows build gets them: Qt's headers as system headers, the libraries' own defines.
project_version=$(sed -n 's/^project(Kortelmund VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
flags=(-fsyntax-only -std=c++20 -Wall -Wextra -Werror
       -DUNICODE -D_UNICODE -DQT_CORE_LIB -DQT_GUI_LIB -DQT_WIDGETS_LIB -DQT_TESTLIB_LIB -DQT_NETWORK_LIB
       -I. -I"$work"
       -isystem "$mkspec" -isystem "$qt_headers")
for module in QtCore QtGui QtWidgets QtTest QtNetwork; do flags+=(-isystem "$qt_headers/$module"); done

# The sources of the Windows build, as the CMakeLists choose them: all but the other systems'
# sides (platform/linux, x11 and wayland), the fuzz targets (clang's libFuzzer), and the tests and
# benchmarks, which are built on Linux only (Xvfb displays, POSIX calls). Files not yet committed
# count too.
files() { git ls-files --cached --others --exclude-standard "$@" | grep -v -E '^(platform/(linux|x11|wayland)/|fuzz/|tests/|bench/)'; }
sources=$(files '*.cpp')

# moc: headers give moc_<name>.cpp to compile, sources give <name>.moc, which they include.
moc_flags=(-D_WIN32 -DWIN32 -I. -I"$qt_headers")
for module in QtCore QtGui QtWidgets QtTest QtNetwork; do moc_flags+=(-I"$qt_headers/$module"); done
mocced=()
for file in $(files '*.h' '*.cpp'); do
    grep -q 'Q_OBJECT' "$file" || continue
    name=$(basename "$file")
    case "$file" in
    *.h) "$moc" "${moc_flags[@]}" "$file" -o "$work/moc_${name%.h}.cpp"
         mocced+=("$work/moc_${name%.h}.cpp") ;;
    *.cpp) "$moc" "${moc_flags[@]}" "$file" -o "$work/${name%.cpp}.moc" ;;
    esac
done

flags_text=$(printf '%q ' "${flags[@]}")
export cxx flags_text

status=0
printf '%s\n' $sources "${mocced[@]}" | xargs -P "$jobs" -I{} bash -c '
    file={}; eval "flags=($flags_text)"
    extra=()
    case "$file" in
    platform/windows/*) extra=(-DNOMINMAX) ;;
    app/pngreader.cpp | */moc_pngreader.cpp) extra=(-DQT_STATICPLUGIN) ;;
    app/commandline.cpp) extra=("-DKMD_VERSION_TEXT=\"0.0\"") ;;
    esac
    out=$("$cxx" "${flags[@]}" "${extra[@]}" "$file" 2>&1) || { printf "FAILED: %s\n%s\n" "$file" "$out" | head -40; exit 255; }
' || status=1

"$windres" -DKMD_VERSION_MAJOR="${project_version%%.*}" -DKMD_VERSION_MINOR="${project_version#*.}" \
    "-DKMD_VERSION_TEXT=\\\"$project_version\\\"" -I. app/kortelmund.rc -O coff -o "$work/kortelmund.res.o" \
    || { echo "FAILED: app/kortelmund.rc"; status=1; }

count=$(printf '%s\n' $sources "${mocced[@]}" | wc -l)
if [ "$status" -ne 0 ]; then
    echo "Windows build check: failed"
    exit 1
fi

# The check itself: a misspelt call in a copy of a Windows file must be caught.
sed 's/ReleaseDC(/ReleaseDc(/' platform/windows/screenpainter.cpp >"$work/faulty_screenpainter.cpp"
if "$cxx" "${flags[@]}" -DNOMINMAX "$work/faulty_screenpainter.cpp" >/dev/null 2>&1; then
    echo "Windows build check: a fault in a Windows file went through"
    exit 1
fi
echo "Windows build check: $count files compiled for Windows, the resource file too, and a planted fault was caught"
