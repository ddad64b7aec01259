# failed_reasons.awk LastTestsFailed.log LastTest.log: one line per failed CTest test, its time
# and the words that say why, so that the end of a long log still tells a time-out from a
# failed check, and one cause behind many failures shows. The reason is the line after a
# GoogleTest "Failure" (what was expected), else a sanitizer's or Python's last error line, else
# the output's last line.
FILENAME == ARGV[1] { sub(/^[0-9]+:/, ""); order[++n] = $0; next }
/^[0-9]+\/[0-9]+ Test: / { name = $0; sub(/^[0-9]+\/[0-9]+ Test: /, "", name); inout = 0; next }
/^Output:$/ { inout = 1; expect = ""; error = ""; last = ""; after = 0; tb = 0; getline; next }
inout && /^<end of output>$/ {
  inout = 0
  why[name] = expect != "" ? expect : (error != "" ? error : last)
  next
}
inout {
  line = $0
  gsub(/[ \t]+$/, "", line)
  if (line == "") next
  if (after) { if (expect == "") expect = where " " line; after = 0 }
  if (line ~ /: Failure$/) { after = 1; where = line; sub(/^.*\//, "", where); sub(/: Failure$/, ":", where) }
  else if (line ~ /^==[0-9]+==ERROR/ && error == "") error = line
  else if (line ~ /^Traceback /) tb = 1
  else if (tb && line !~ /^[ \t]/) { error = line; tb = 0 }
  if (line !~ /^journey .* FAILED after/) last = line
  next
}
/^Test time = / { secs[name] = $4 }
END {
  for (i = 1; i <= n; i++) {
    t = order[i]
    r = why[t]
    if (length(r) > 160) r = substr(r, 1, 157) "..."
    printf "%s (%.0f s)%s\n", t, secs[t], (r != "" ? ": " r : "")
  }
}
