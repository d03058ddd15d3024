// Deleters for owning pointers over C library handles (files, keys, key
// contexts, memory BIOs); each ignores a null handle.
#pragma once

#include <cstdio>
#include <memory>

#include <openssl/bio.h>
#include <openssl/evp.h>

struct FILE_deleter
{
    void operator()(std::FILE *file) const
    {
        if (file)
            std::fclose(file);
    }
};

struct EVP_PKEY_CTX_deleter
{
    void operator()(EVP_PKEY_CTX *context) const
    {
        if (context)
            EVP_PKEY_CTX_free(context);
    }
};

struct EVP_PKEY_deleter
{
    void operator()(EVP_PKEY *key) const
    {
        if (key)
            EVP_PKEY_free(key);
    }
};

struct BIO_deleter
{
    void operator()(BIO *bio) const
    {
        if (bio)
            BIO_free(bio);
    }
};

using FilePtr = std::unique_ptr<std::FILE, FILE_deleter>;
using EvpPkeyCtxPtr = std::unique_ptr<EVP_PKEY_CTX, EVP_PKEY_CTX_deleter>;
using EvpPkeyPtr = std::unique_ptr<EVP_PKEY, EVP_PKEY_deleter>;
using BioPtr = std::unique_ptr<BIO, BIO_deleter>;
