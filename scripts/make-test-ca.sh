#!/usr/bin/env bash
# Makes a throw-away certificate authority and a server certificate it signed for 127.0.0.1,
# for the simulator's TLS in the tests and the demo: scripts/make-test-ca.sh FOLDER writes
# FOLDER/ca.pem (trust it with QUOTERA_CA_FILE), FOLDER/server.pem and FOLDER/server.key
# (give them to quotera-carriers --tls). Valid for two days; never trust it anywhere else.
set -euo pipefail
folder=${1:?usage: make-test-ca.sh FOLDER}
mkdir -p "$folder"
cd "$folder"
curve=(-newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes)

openssl req -x509 "${curve[@]}" -keyout ca.key -out ca.pem -days 2 \
    -subj "/CN=Quotera test authority" 2>/dev/null
openssl req "${curve[@]}" -keyout server.key -out server.csr -subj "/CN=127.0.0.1" 2>/dev/null
cat >server.ext <<EXTENSIONS
basicConstraints=CA:FALSE
keyUsage=critical,digitalSignature
extendedKeyUsage=serverAuth
subjectAltName=IP:127.0.0.1
EXTENSIONS
openssl x509 -req -in server.csr -CA ca.pem -CAkey ca.key -set_serial 1 -days 2 \
    -extfile server.ext -out server.pem 2>/dev/null
rm -f server.csr server.ext ca.key
