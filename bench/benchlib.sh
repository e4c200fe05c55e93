# What the benchmark scripts share; sourced from the repository's root.

# Seconds since the epoch, to the nanosecond.
now() { date +%s.%N; }
# The value of `name=value` in a line of a bench program's output.
field() { sed -n "s/.* $1=\([^ ]*\).*/\1/p" <<<" $2"; }
# The median of the numbers on standard input, one a line.
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
