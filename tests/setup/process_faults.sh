#!/bin/bash
# quorvel started the way users start it, against what a process meets:
# standard streams that refuse bytes or go away, pipes and FIFOs as input,
# signals, a file-size limit, dangling links, memory running out.
# Usage: process_faults.sh native <quorvel>
#        process_faults.sh windows <wine runner> <quorvel.exe>
set -u
mode=$1; shift
if [ "$mode" = windows ]; then runner=$(realpath "$1"); shift; else runner=; fi
quorvel=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1

failures=0 passed=0
# check <what> <condition...>: one expectation of a row.
check() {
  local what=$1; shift
  if "$@"; then passed=$((passed + 1)); else echo "FAILED: $what"; failures=$((failures + 1)); fi
}
q() { $runner "$quorvel" "$@"; }
# run_row <stdin> <args...>: runs quorvel; status, out and err are kept.
run_row() {
  local input=$1; shift
  q "$@" <"$input" >out.txt 2>err.txt
  status=$?
}
report_has() { grep -qF "$1" err.txt; }

printf '/* SAS */   \r\n\r\n-SET sasroot "c:\\SAS"\r\n/* end */\r\n' >in.cfg
q in.cfg expected.cfg >/dev/null 2>&1 </dev/null
check "a plain run writes the configuration" test -s expected.cfg

# A standard stream that is there but refuses the bytes fails like a file.
for name in CON USER con.txt; do
  shown=$name; [ "$name" = USER ] && shown=CON
  q in.cfg "$name" </dev/null >/dev/full 2>err.txt
  status=$?
  check "$name on a full standard output: status 1" [ "$status" = 1 ]
  check "$name on a full standard output: reported" report_has "F6422: WRITE($shown)"
done

# A dangling link names a file whose target does not exist.
ln -s no-such-target dangling-in.cfg
ln -s no-such-target dangling-out.cfg
run_row /dev/null dangling-in.cfg out.cfg
check "dangling input: status 1" [ "$status" = 1 ]
check "dangling input: 6416" report_has "F6416: OPEN(dangling-in.cfg)"
run_row /dev/null in.cfg dangling-out.cfg
check "dangling output: 6416" report_has "F6416: OPEN(dangling-out.cfg)"
check "dangling output: nothing created" [ ! -e no-such-target ]

# leftovers <output>: names beside the output that start with its name.
leftovers() { ls -d "$1".* 2>/dev/null; }

# Two runs at once into one output: each ends with 0 or its failure report,
# and the output is one run's, whole.
for i in $(seq 1 400); do printf '/* line %d of the first configuration */\r\n' "$i"; done >first.cfg
for i in $(seq 1 300); do printf '/* line %d of the second */\r\n' "$i"; done >second.cfg
q first.cfg first-expected.cfg </dev/null >/dev/null 2>&1
q second.cfg second-expected.cfg </dev/null >/dev/null 2>&1
for round in 1 2 3; do
  q first.cfg both.cfg </dev/null >/dev/null 2>first-err.txt &
  first=$!
  q second.cfg both.cfg </dev/null >/dev/null 2>second-err.txt &
  second=$!
  wait $first; first_status=$?
  wait $second; second_status=$?
  for run in first second; do
    eval "run_status=\$${run}_status"
    check "two runs at once, round $round: the $run ends with 0 or its report" \
      sh -c '[ "$1" = 0 ] || { [ "$1" = 1 ] && grep -qF "(both.cfg)" "$2"; }' - "$run_status" "$run-err.txt"
  done
  check "two runs at once, round $round: the output is one run's" \
    sh -c 'cmp -s both.cfg first-expected.cfg || cmp -s both.cfg second-expected.cfg'
done
check "two runs at once: nothing left beside the output" [ -z "$(leftovers both.cfg)" ]

if [ "$mode" = native ]; then
  # A reader that goes away early neither kills the run nor cuts the file.
  (sleep 0.5; q in.cfg piped.cfg; echo $? >piped.status) | true
  check "standard output closed early: status 0" [ "$(cat piped.status)" = 0 ]
  check "standard output closed early: the file is whole" cmp -s piped.cfg expected.cfg

  # Past the file-size limit the write fails and is reported.
  for i in $(seq 1 300); do printf '/* line %d of a long configuration */\r\n' "$i"; done >long.cfg
  (ulimit -f 4; exec "$quorvel" long.cfg limited.cfg) </dev/null >/dev/null 2>err.txt
  status=$?
  check "file-size limit: status 1" [ "$status" = 1 ]
  check "file-size limit: 6422" report_has "F6422: WRITE(limited.cfg)"
  printf '/* an earlier output */\r\n' >kept.cfg
  cp kept.cfg kept.before
  (ulimit -f 4; exec "$quorvel" long.cfg kept.cfg) </dev/null >/dev/null 2>err.txt
  status=$?
  check "file-size limit, an earlier output: status 1" [ "$status" = 1 ]
  check "file-size limit, an earlier output: 6422" report_has "F6422: WRITE(kept.cfg)"
  check "file-size limit, an earlier output: kept byte for byte" cmp -s kept.cfg kept.before
  check "file-size limit, an earlier output: nothing left beside it" [ -z "$(leftovers kept.cfg)" ]

  # Ended from outside while it writes a large output: the earlier output
  # stays, and the temporary left says what it is. The next run ignores it.
  yes '/* a line of a very large configuration, long enough to be caught while written */' |
    head -n 800000 >huge.cfg
  printf '/* an earlier output */\r\n' >killed.cfg
  cp killed.cfg killed.before
  "$quorvel" huge.cfg killed.cfg </dev/null >/dev/null 2>&1 &
  pid=$!
  written=0
  for i in $(seq 1 3000); do
    written=$(stat -c %s "killed.cfg.~new-$pid-1.tmp" 2>/dev/null || echo 0)
    [ "$written" -ge 4000000 ] && break
    sleep 0.01
  done
  kill -KILL $pid
  wait $pid 2>/dev/null
  check "killed while writing: a few MB had gone out" [ "$written" -ge 4000000 ]
  check "killed while writing: the earlier output stays" cmp -s killed.cfg killed.before
  check "killed while writing: the temporary is named for its output" [ -f "killed.cfg.~new-$pid-1.tmp" ]
  q in.cfg killed.cfg </dev/null >/dev/null 2>&1
  check "after a killed run, the next one writes the output" cmp -s killed.cfg expected.cfg
  rm -f huge.cfg "killed.cfg.~new-$pid-1.tmp"

  # Pipes and FIFOs named as the input are read to their end.
  timeout 20 "$quorvel" <(cat in.cfg) substituted.cfg </dev/null >/dev/null 2>&1
  check "process substitution as input" cmp -s substituted.cfg expected.cfg
  cat in.cfg | timeout 20 "$quorvel" /dev/stdin from-stdin.cfg >/dev/null 2>&1
  check "/dev/stdin as input" cmp -s from-stdin.cfg expected.cfg
  mkfifo fifo
  (cat in.cfg >fifo &)
  timeout 20 "$quorvel" fifo from-fifo.cfg </dev/null >/dev/null 2>&1
  check "named FIFO as input" cmp -s from-fifo.cfg expected.cfg
  q in.cfg /dev/stdout </dev/null 2>/dev/null | cat >to-pipe.txt
  check "/dev/stdout on a pipe as output" grep -qF 'c:\brindole' to-pipe.txt

  # A character device that is no terminal gives no reply at the prompt.
  timeout 20 "$quorvel" </dev/zero >/dev/null 2>err.txt
  status=$?
  check "/dev/zero at the prompt: status 1" [ "$status" = 1 ]
  check "/dev/zero at the prompt: 6501" report_has "F6501: OPEN()"
else
  # 32-bit address space: the lines of a huge input cannot all be held.
  head -c 300000000 /dev/zero | tr '\0' '\n' >huge.cfg
  run_row /dev/null huge.cfg huge-out.cfg
  check "input too large for memory: status 1" [ "$status" = 1 ]
  check "input too large for memory: reported" report_has "F6502: READ(huge.cfg)"
  check "input too large for memory: nothing written" [ ! -e huge-out.cfg ]
  rm -f huge.cfg
fi

echo "$passed passed, $failures failed"
[ "$failures" = 0 ]
