#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A throw-away certificate authority and a server certificate for 127.0.0.1 that it signed,
// made in a temporary folder by the project's script with the openssl tool. While trusted, it
// is the only authority the modules' sessions accept: the variable they read names its file.
class TestAuthority
{
public:
    // withFaults: also a certificate for each way one fails ("expired", "wrong-name" (for another
    // name than 127.0.0.1), "stranger" (from an authority nobody trusts), "self-signed").
    explicit TestAuthority(bool withFaults = false);
    ~TestAuthority();
    TestAuthority(const TestAuthority&) = delete;
    TestAuthority& operator=(const TestAuthority&) = delete;

    bool isValid() const { return m_valid; }
    // The simulator's arguments that make it serve TLS with the server certificate.
    QStringList serverArguments() const;
    // The same with one of the faulty certificates.
    QStringList faultyServerArguments(const QString& fault) const;

    // Sets, and on destruction clears, the variable the sessions read.
    void trust();
    static void distrust();

private:
    QTemporaryDir m_folder;
    bool m_valid = false;
    bool m_trusted = false;
};
