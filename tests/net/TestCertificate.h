#pragma once

// A self-signed certificate for 127.0.0.1 and localhost (valid until 2126)
// and its private key, served by the loopback WebSocket server's wss:// mode.
// A client trusts it only when it is added as a trusted root.
namespace coil::test {

inline constexpr char kTestCertificatePem[] = R"(
-----BEGIN CERTIFICATE-----
MIIBnDCCAUGgAwIBAgIUPGwMFKm3W2+4+VS9l6wAfo9NzWMwCgYIKoZIzj0EAwIw
FDESMBAGA1UEAwwJMTI3LjAuMC4xMCAXDTI3MDEwMzExMTk0N1oYDzIxMjYxMjEw
MTExOTQ3WjAUMRIwEAYDVQQDDAkxMjcuMC4wLjEwWTATBgcqhkjOPQIBBggqhkjO
PQMBBwNCAAT4YPkoTBwX6krZSUE5zhTbNq2ge1YhK0e/ZrnuGh26DPRhDZvF/hi+
I1ZLRSBbc7W8NZMU5Jpz/eCsajnQHbguo28wbTAdBgNVHQ4EFgQUlwpJWsS/zUUx
gzkHmbwhzv5g3xswHwYDVR0jBBgwFoAUlwpJWsS/zUUxgzkHmbwhzv5g3xswDwYD
VR0TAQH/BAUwAwEB/zAaBgNVHREEEzARhwR/AAABgglsb2NhbGhvc3QwCgYIKoZI
zj0EAwIDSQAwRgIhAP1x/SAPy6Pf6IL3yKbgkLPKlTpiJJp6kXhYnzRrVIPIAiEA
5fuXKv83GoCaeSBbJX1Plt1UtPSgVKYDu+VvQ7XWKP0=
-----END CERTIFICATE-----
)";

inline constexpr char kTestPrivateKeyPem[] = R"(
-----BEGIN PRIVATE KEY-----
MIGHAgEAMBMGByqGSM49AgEGCCqGSM49AwEHBG0wawIBAQQgytYuxsh9hKIRE2/j
yri9ysj2xDeeVHxTSCKvgSKwmxahRANCAAT4YPkoTBwX6krZSUE5zhTbNq2ge1Yh
K0e/ZrnuGh26DPRhDZvF/hi+I1ZLRSBbc7W8NZMU5Jpz/eCsajnQHbgu
-----END PRIVATE KEY-----
)";

}  // namespace coil::test
