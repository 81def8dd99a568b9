#!/usr/bin/env bash
# Makes a throw-away certificate authority and a server certificate it signed for 127.0.0.1,
# for the simulator's TLS in the tests and the demo: scripts/make-test-ca.sh FOLDER writes
# FOLDER/ca.pem (trust it with QUOTERA_CA_FILE), FOLDER/server.pem and FOLDER/server.key
# (give them to quotera-carriers --tls). Valid for two days; never trust it anywhere else.
#
# scripts/make-test-ca.sh FOLDER --faulty also writes a certificate and key for each way a
# server's certificate fails, all for 127.0.0.1 unless said: expired (signed by ca.pem, valid only
# in 2020), wrong-name (signed by ca.pem for "wrong-name.example" only), stranger (signed by an
# authority nobody trusts) and self-signed.
set -euo pipefail
folder=${1:?usage: make-test-ca.sh FOLDER [--faulty]}
faulty=${2:-}
mkdir -p "$folder"
cd "$folder"
curve=(-newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes)

# server_extensions NAME: the extensions of a server certificate for the subject NAME.
server_extensions() {
    cat <<EXTENSIONS
basicConstraints=CA:FALSE
keyUsage=critical,digitalSignature
extendedKeyUsage=serverAuth
subjectAltName=$1
EXTENSIONS
}

# signed_by CA NAME SUBJECT_ALT_NAME: NAME.pem and NAME.key, signed by CA.pem with CA.key.
signed_by() {
    openssl req "${curve[@]}" -keyout "$2.key" -out "$2.csr" -subj "/CN=127.0.0.1" 2>/dev/null
    server_extensions "$3" >"$2.ext"
    openssl x509 -req -in "$2.csr" -CA "$1.pem" -CAkey "$1.key" -set_serial 1 -days 2 \
        -extfile "$2.ext" -out "$2.pem" 2>/dev/null
    rm -f "$2.csr" "$2.ext"
}

openssl req -x509 "${curve[@]}" -keyout ca.key -out ca.pem -days 2 \
    -subj "/CN=Quotera test authority" 2>/dev/null
signed_by ca server IP:127.0.0.1

if [ "$faulty" = "--faulty" ]; then
    signed_by ca wrong-name DNS:wrong-name.example
    openssl req -x509 "${curve[@]}" -keyout other-ca.key -out other-ca.pem -days 2 \
        -subj "/CN=An authority nobody trusts" 2>/dev/null
    signed_by other-ca stranger IP:127.0.0.1
    rm -f other-ca.key other-ca.pem
    openssl req -x509 "${curve[@]}" -keyout self-signed.key -out self-signed.pem -days 2 \
        -subj "/CN=127.0.0.1" -addext subjectAltName=IP:127.0.0.1 2>/dev/null
    # Dates in the past need the authority's own tool and a database of what it signed.
    openssl req "${curve[@]}" -keyout expired.key -out expired.csr -subj "/CN=127.0.0.1" \
        2>/dev/null
    server_extensions IP:127.0.0.1 >expired.ext
    cat >ca.cnf <<CONFIG
[ca]
default_ca=test
[test]
database=index.txt
new_certs_dir=.
serial=serial
default_md=sha256
policy=any
[any]
commonName=supplied
CONFIG
    : >index.txt
    echo 1000 >serial
    openssl ca -batch -config ca.cnf -cert ca.pem -keyfile ca.key -in expired.csr \
        -out expired.pem -startdate 20200101000000Z -enddate 20200102000000Z \
        -extfile expired.ext -notext 2>/dev/null
    rm -f expired.csr expired.ext ca.cnf index.txt* serial* 1000.pem
fi
rm -f ca.key
