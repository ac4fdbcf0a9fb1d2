# SPDX-License-Identifier: Apache-2.0
# Sourced by the start-up scripts: write_startup_publication DIR writes into DIR the one
# publication they time, a frameset of two small pages whose colour fills the screen's centre.
# The start page's load (the frameset's onload, after both frames) turns its first frame to a
# second colour; the probe sees both colours at the screen's centre.
write_startup_publication() {
  mkdir -p "$1/interface"
  printf '[Main]\r\nTitle=Start-up\r\n' > "$1/main.ini"
  cat > "$1/interface/page.htm" <<'PAGE'
<html><body style="background:#19a463;color:#fff;font-family:sans-serif"><h1>Start page</h1>
<script>addEventListener("message", function () { document.body.style.background = "#2456c8"; });</script>
</body></html>
PAGE
  cat > "$1/interface/index.htm" <<'PAGE'
<html><frameset rows="*,40" onload="frames[0].postMessage('loaded', '*')">
<frame name="m" src="page.htm"><frame src="page.htm"></frameset></html>
PAGE
}
