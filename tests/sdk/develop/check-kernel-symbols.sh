#!/bin/sh
# Fails when an object of the AVX2 kernels defines a symbol outside their
# namespace: an inline function they did not inline (a std:: template, an
# accessor of a picture buffer) is a copy built for AVX2 that the linker may
# keep for the whole library, and run on a processor without AVX2.
# usage: check-kernel-symbols.sh "OBJECT;OBJECT;..."
set -eu
status=0
IFS=';'
for object in $1; do
  # (DW.ref.* are the exception handling's data, and __odr_asan.* the
  # address sanitizer's markers of our own globals: neither is code.)
  foreign=$(nm -C -g --defined-only "$object" |
            grep -v -e ' dc120::kernels_avx2::' -e ' DW\.ref\.' -e ' __odr_asan\.' || true)
  if [ -n "$foreign" ]; then
    echo "$object defines outside dc120::kernels_avx2:"
    echo "$foreign"
    status=1
  fi
done
exit $status
