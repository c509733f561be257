#!/usr/bin/env bash
# Runs a command with a private CUPS print server that has two PDF-writing test queues:
#
#   scripts/test-printer.sh COMMAND [ARG...]
#
# A cupsd of our own is started with its whole configuration, spool and logs in a
# temporary folder; it listens only on a local socket there and never touches the
# system's print server. The queue "SuplentTest" uses the generic PDF printer driver
# and a file: device, so every job ends up as a PDF file. The queue "SuplentShifted"
# stands for a printer that feeds paper askew: its own filter (named in its PPD) moves
# every page 3.5 mm right and 2 mm down before its file: device writes it. The command
# runs with
#   CUPS_SERVER                       the server's socket (Qt and the lp tools use it)
#   SUPLENT_TEST_PRINTER              the first queue's name
#   SUPLENT_TEST_PRINTER_OUTPUT       the PDF file each of its jobs (over)writes
#   SUPLENT_SHIFTED_PRINTER           the second queue's name (only when Ghostscript,
#   SUPLENT_SHIFTED_PRINTER_OUTPUT    which its filter runs, is installed) and its PDF
#   SUPLENT_SHIFTED_PRINTER_SHIFT_MM  its shift in millimetres, "3.5 2" (right, down)
# The server is stopped by its process id when the command ends, whatever its result.
# Without cupsd or the driver the command runs without the test printer (its printing
# tests skip) and a note says why.
set -euo pipefail

if [ $# -eq 0 ]; then
  echo "usage: $0 COMMAND [ARG...]" >&2
  exit 2
fi

queue=SuplentTest
ppd=/usr/share/ppd/cupsfilters/Generic-PDF_Printer-PDF.ppd
cupsd=$(command -v cupsd || echo /usr/sbin/cupsd)
lpadmin=$(command -v lpadmin || echo /usr/sbin/lpadmin)

if [ ! -x "$cupsd" ] || [ ! -x "$lpadmin" ] || [ ! -r "$ppd" ] || ! command -v lpstat >/dev/null; then
  echo "test-printer: cupsd, lpadmin, lpstat or the generic PDF driver is missing; printing tests will skip" >&2
  exec "$@"
fi

# Under /tmp on purpose: where AppArmor confines cupsd, its profile lets it use files
# of its own owner there, and nowhere else outside the system's CUPS folders.
dir=$(mktemp -d /tmp/suplent-cups.XXXXXX)
pid=""
stop() {
  if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then
    kill "$pid" 2>/dev/null || true
    for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -9 "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  fi
  rm -rf "$dir"
}
trap stop EXIT
trap 'exit 130' INT TERM

# cupsd refuses configuration files that others may change: the folder is ours alone,
# and only the output folder lets the filters (user lp when we are root) write into it.
chmod 755 "$dir"
mkdir -p "$dir/etc/ppd" "$dir/spool/tmp" "$dir/cache" "$dir/state/certs" "$dir/log" "$dir/out"
chmod 1777 "$dir/out" "$dir/spool/tmp"
chmod 710 "$dir/spool"
socket=$dir/cups.sock
output=$dir/out/job.pdf

user=$(id -un)
group=$(id -gn)
if [ "$(id -u)" -eq 0 ]; then
  # As root the filters run as lp; the spool must be readable by that group.
  user=lp
  group=lp
  chgrp lp "$dir/spool" 2>/dev/null || true
fi

cat >"$dir/etc/cups-files.conf" <<EOF
ServerRoot $dir/etc
RequestRoot $dir/spool
TempDir $dir/spool/tmp
CacheDir $dir/cache
StateDir $dir/state
ErrorLog $dir/log/error_log
AccessLog $dir/log/access_log
PageLog $dir/log/page_log
FileDevice Yes
User $user
Group $group
SystemGroup $(id -gn)
Sandboxing Relaxed
EOF

cat >"$dir/etc/cupsd.conf" <<EOF
Listen $socket
LogLevel warn
Browsing No
WebInterface No
DefaultAuthType None
MaxJobs 0
PreserveJobHistory Yes
<Location />
  Order deny,allow
  Deny all
  Allow localhost
</Location>
<Policy default>
  JobPrivateAccess default
  JobPrivateValues default
  SubscriptionPrivateAccess default
  SubscriptionPrivateValues default
  <Limit All>
    Order deny,allow
    Deny all
    Allow localhost
  </Limit>
</Policy>
EOF

"$cupsd" -f -c "$dir/etc/cupsd.conf" -s "$dir/etc/cups-files.conf" &
pid=$!

export CUPS_SERVER=$socket
for _ in $(seq 100); do
  if [ -S "$socket" ] && lpstat -r >/dev/null 2>&1; then break; fi
  if ! kill -0 "$pid" 2>/dev/null; then break; fi
  sleep 0.1
done
if ! lpstat -r >/dev/null 2>&1; then
  echo "test-printer: the private cupsd did not start" >&2
  cat "$dir/log/error_log" >&2 2>/dev/null || true
  exit 1
fi

# Like many office queues, this one scales pages to the printable area unless the job
# says otherwise: the tests see whether the program's job options keep sheets 1:1.
"$lpadmin" -p "$queue" -E -v "file://$output" -P "$ppd" -o media-default=A4 -o PageSize=A4 \
  -o printer-error-policy=abort-job \
  -o print-scaling-default=fit -o fit-to-page-default=true \
  2>"$dir/lpadmin.err" || { cat "$dir/lpadmin.err" >&2; exit 1; }
export SUPLENT_TEST_PRINTER=$queue
export SUPLENT_TEST_PRINTER_OUTPUT=$output

# The misfeeding printer. Its filter is ours: owned by us and writable by no one else,
# or cupsd (as root) refuses to run it.
gs=$(command -v gs || true)
if [ -n "$gs" ]; then
  shifted=SuplentShifted
  shifted_output=$dir/out/shifted.pdf
  mkdir -p "$dir/filter"
  chmod 755 "$dir/filter"
  cat >"$dir/filter/shift-pdf" <<FILTER
#!/bin/sh
# CUPS filter: job user title copies options [file]. Moves every page 3.5 mm (9.921 pt)
# right and 2 mm (5.669 pt) down; PDF in, PDF out.
in=\${6:-}
tmp=""
if [ -z "\$in" ]; then
  tmp=\$(mktemp "\${TMPDIR:-/tmp}/shift.XXXXXX") || exit 1
  cat >"\$tmp" || exit 1
  in=\$tmp
fi
"$gs" -q -dNOPAUSE -dBATCH -dSAFER -sDEVICE=pdfwrite -dAutoRotatePages=/None -sOutputFile=- \\
  -c "<</BeginPage {9.921 -5.669 translate}>> setpagedevice" -f "\$in"
status=\$?
[ -z "\$tmp" ] || rm -f "\$tmp"
exit \$status
FILTER
  chmod 755 "$dir/filter/shift-pdf"
  sed 's|^\*cupsFilter: "application/vnd.cups-pdf 0 -"|*cupsFilter: "application/vnd.cups-pdf 0 '"$dir"'/filter/shift-pdf"|' \
    "$ppd" >"$dir/shifted.ppd"
  "$lpadmin" -p "$shifted" -E -v "file://$shifted_output" -P "$dir/shifted.ppd" -o media-default=A4 \
    -o PageSize=A4 -o printer-error-policy=abort-job 2>"$dir/lpadmin.err" || { cat "$dir/lpadmin.err" >&2; exit 1; }
  export SUPLENT_SHIFTED_PRINTER=$shifted
  export SUPLENT_SHIFTED_PRINTER_OUTPUT=$shifted_output
  export SUPLENT_SHIFTED_PRINTER_SHIFT_MM="3.5 2"
else
  echo "test-printer: Ghostscript is missing; the shifted test queue is left out" >&2
fi

status=0
"$@" || status=$?
if [ "$status" -ne 0 ] && [ -s "$dir/log/error_log" ]; then
  echo "test-printer: log of the private cupsd:" >&2
  tail -n 40 "$dir/log/error_log" >&2
fi
exit "$status"
