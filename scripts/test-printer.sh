#!/usr/bin/env bash
# Runs a command with a private CUPS print server that has one PDF-writing test queue:
#
#   scripts/test-printer.sh COMMAND [ARG...]
#
# A cupsd of our own is started with its whole configuration, spool and logs in a
# temporary folder; it listens only on a local socket there and never touches the
# system's print server. The queue "SuplentTest" uses the generic PDF printer driver
# and a file: device, so every job ends up as a PDF file. The command runs with
#   CUPS_SERVER                 the server's socket (Qt and the lp tools use it)
#   SUPLENT_TEST_PRINTER        the queue's name
#   SUPLENT_TEST_PRINTER_OUTPUT the PDF file each job (over)writes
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
PreserveJobHistory No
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

status=0
"$@" || status=$?
if [ "$status" -ne 0 ] && [ -s "$dir/log/error_log" ]; then
  echo "test-printer: log of the private cupsd:" >&2
  tail -n 40 "$dir/log/error_log" >&2
fi
exit "$status"
