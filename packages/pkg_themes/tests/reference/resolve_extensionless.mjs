// The colour utilities import their modules without file extensions, which Node's loader refuses; retry with ".js".
import { register } from 'node:module';

register('data:text/javascript,' + encodeURIComponent(`
export async function resolve(request, context, next) {
  try {
    return await next(request, context);
  } catch (error) {
    if (request.startsWith('.') && !request.endsWith('.js'))
      return next(request + '.js', context);
    throw error;
  }
}`));
