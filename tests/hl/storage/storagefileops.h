#ifndef STORAGEFILEOPS_H
#define STORAGEFILEOPS_H

// The file operations of a writer, as the kill test counts them: the system calls that change a file or a
// directory (x86-64 Linux numbers). The child writer hands each of them to its tracer; the test counts those
// that touch the storage directory and kills the child at the N-th.

#include <sys/syscall.h>

#include <vector>

namespace StorageTest {

inline const std::vector<long> &fileChangingSyscalls()
{
    static const std::vector<long> calls = {
        SYS_open,     SYS_openat, SYS_creat,    SYS_mkdir,     SYS_mkdirat,  SYS_rmdir,     SYS_unlink,
        SYS_unlinkat, SYS_rename, SYS_renameat, SYS_renameat2, SYS_truncate, SYS_ftruncate, SYS_write,
        SYS_pwrite64, SYS_writev, SYS_pwritev,  SYS_pwritev2,  SYS_fsync,    SYS_fdatasync, SYS_fallocate,
        SYS_chmod,    SYS_fchmod, SYS_fchmodat, SYS_link,      SYS_linkat,   SYS_symlink,   SYS_symlinkat};
    return calls;
}

} // namespace StorageTest

#endif // STORAGEFILEOPS_H
