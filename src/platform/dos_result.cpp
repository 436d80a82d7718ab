// The one errno -> DOS result code map.
#include "platform/dos_result.h"

#include <cerrno>

namespace mero {

int DosResultOf(int err, DosOp op) {
  switch (err) {
    case 0: return kDosOk;
    // errno does not tell a missing file from a missing directory, so this is always 2;
    // NotFoundCode in dos_file.cpp works out when it should be 3.
    case ENOENT: return kDosFileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP: return kDosPathNotFound;
    case EMFILE:
    case ENFILE: return kDosTooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EEXIST:
    case ENOTEMPTY: return kDosAccessDenied;
    case ENOMEM: return kDosNotEnoughMemory;
    case EXDEV: return kDosNotSameDevice;
    case EINVAL: return kDosInvalidFunction;
    // These mean there is no room for the data, so they give 101 whatever op says.
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return kDosWriteError;
    case EBADF: return kDosFileNotOpen;
    case EROFS: return kDosWriteProtected;
    case ENXIO:
    case ENODEV:
    case ENOMEDIUM:
    case ESTALE:
    case ENOTCONN:
    case EHOSTDOWN: return kDosDriveNotReady;
    case EAGAIN:
    case EBUSY:
    case ETXTBSY:
    case EDEADLK: return kDosFileBusy;
    // A device error takes its code from op: 100 when reading, 101 when writing, else 152.
    case EIO:
      if (op == DosOp::Read) return kDosReadError;
      if (op == DosOp::Write) return kDosWriteError;
      return kDosDriveNotReady;
    // Errors not listed also go by op, but without one they become 5, so a failure is never
    // reported as success.
    default:
      if (op == DosOp::Read) return kDosReadError;
      if (op == DosOp::Write) return kDosWriteError;
      return kDosAccessDenied;
  }
}

int DosResultOfErrno(DosOp op) { return DosResultOf(errno, op); }

}  // namespace mero
