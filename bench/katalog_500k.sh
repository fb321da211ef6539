#!/usr/bin/env bash
# A catalogue of 500,000 items (or the size given second, e.g. 1000000) end to end, each step
# its own benchmark with its goals: the download (all new, then half changed) with the
# database file's size per item, the item search over every text kind, the product list's
# first page, 200 lines added by scan on the entry screen and on the retail screen, and the
# document list over 50,000 documents. Run from the source root after a Release build:
#     bench/katalog_500k.sh build-release 1000000
set -u
b=${1:-build-release}/bench
n=${2:-500000}
durum=0
adim() { echo; echo "== $*"; "$@" || durum=1; }
adim "$b/bench_master_download" 20000 "$n"
adim "$b/bench_item_search" "$n"
adim "$b/bench_picker_search" "$n"
adim "$b/bench_entry_screen" 200 200 "$n"
adim "$b/bench_retail_scan" "$n" 200 200
adim "$b/bench_document_list" 50000 5000
exit $durum
