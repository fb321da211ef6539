#!/usr/bin/env bash
# A catalogue of 500,000 items end to end, each step its own benchmark with its goals:
# the download (all new, then half changed), the item search over every text kind, the
# product list's first page, 200 lines added by scan on the entry screen, and the document
# list over 50,000 documents. Run from the source root after a Release build.
set -u
b=${1:-build-release}/bench
durum=0
adim() { echo; echo "== $*"; "$@" || durum=1; }
adim "$b/bench_master_download" 20000 500000
adim "$b/bench_item_search" 500000
adim "$b/bench_picker_search" 500000
adim "$b/bench_entry_screen" 200 200 500000
adim "$b/bench_document_list" 50000 5000
exit $durum
