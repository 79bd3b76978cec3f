#!/usr/bin/env bash
# The menu entry and the AppStream description as the desktop reads them:
# desktop-file-validate and appstreamcli (from scripts/setup) must accept
# them. Exits 77 (skipped) where neither tool is installed.
set -u
dist="$1"
id="$2"
status=0
ran=0
if command -v desktop-file-validate >/dev/null; then
  ran=1
  if desktop-file-validate "$dist/$id.desktop"; then echo "desktop-file-validate: $id.desktop passes"; else status=1; fi
fi
if command -v appstreamcli >/dev/null; then
  ran=1
  if appstreamcli validate --no-net "$dist/$id.metainfo.xml"; then echo "appstreamcli: $id.metainfo.xml passes"; else status=1; fi
fi
# The entry names the icon and the binary the install puts in place.
grep -qx "Icon=$id" "$dist/$id.desktop" || { echo "$id.desktop does not name the icon $id"; status=1; }
grep -qx "Exec=leapstone" "$dist/$id.desktop" || { echo "$id.desktop does not start leapstone"; status=1; }
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$dist/$id.metainfo.xml" ||
  { echo "$id.metainfo.xml does not launch $id.desktop"; status=1; }
if [ "$ran" = 0 ] && [ "$status" = 0 ]; then
  echo "desktop-file-validate and appstreamcli are not installed (scripts/setup installs them)"
  exit 77
fi
exit $status
